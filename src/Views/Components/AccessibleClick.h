#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// Lets an assistive technology's Press (and Toggle) do what a click does: in Qt Quick 6.4 a control
// whose `Accessible` object has no handler for the action ignores it, or only flips `checked`. Where
// the control's role already offers the action (a button's Press, a check box's or radio button's
// Toggle and Press), the control hands it on through the function Qt Quick calls for it, so that the
// action is offered once:
//     function accessiblePressAction() { AccessibleClick.click(control) }
// Where the role offers none (a page tab, a menu item), a handler adds it:
//     Accessible.onPressAction: AccessibleClick.click(control)
class AccessibleClick : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Clicks the enabled and shown button as the Space key does: pressed, released, checked or not,
    // clicked, and its action triggered.
    Q_INVOKABLE static void click(QQuickItem *button);
};

} // namespace tovrel
