/*
 * Turns Return and Enter into Space for the focused button. A key first arrives as a
 * ShortcutOverride, which is accepted to keep it from the shortcuts; its press and release then
 * follow and are each sent on as Space.
 */
#include "Views/Components/FocusedButtonKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace tovrel {
namespace {

bool isPressKey(const QKeyEvent &event)
{
    // The keypad's Enter carries this modifier and must still count as plain; Ctrl or Shift with
    // Return does not.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

bool isFocusedButton(const QObject *watched)
{
    const auto *item = qobject_cast<const QQuickItem *>(watched);
    return item && item->inherits("QQuickAbstractButton") && item->isEnabled() && item->window() &&
           item->window()->activeFocusItem() == item;
}

} // namespace

void FocusedButtonKeys::install()
{
    QCoreApplication *const application = QCoreApplication::instance();
    application->installEventFilter(new FocusedButtonKeys(application));
}

bool FocusedButtonKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease) {
        return false;
    }
    const auto &key = static_cast<const QKeyEvent &>(*event);
    if (!isPressKey(key) || !isFocusedButton(watched)) {
        return false;
    }
    if (type == QEvent::ShortcutOverride) {
        // Taken as a key of the button: no shortcut of the window sees it.
        event->accept();
        return true;
    }
    // The button's own Space handling: pressed while held, clicked on release, checked or not.
    QKeyEvent space(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), key.isAutoRepeat());
    // This event passes the filter too, but Space is no press key, so it goes straight to the
    // button. Whether the button accepted it is copied to the original.
    QCoreApplication::sendEvent(watched, &space);
    event->setAccepted(space.isAccepted());
    return true;
}

} // namespace tovrel
