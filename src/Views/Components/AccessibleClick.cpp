#include "Views/Components/AccessibleClick.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace tovrel {

void AccessibleClick::click(QQuickItem *button)
{
    if (!button || !button->isEnabled() || !button->isVisible()) {
        return;
    }
    // The key goes to the button itself, whichever item has the focus.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(button, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(button, &release);
}

} // namespace tovrel
