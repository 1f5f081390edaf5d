#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// Whether the keyboard focus is on the item or on anything inside it, whatever focus scopes lie
// between, so a list can hold still while its rows are walked with Tab:
//     FocusWithin.active
// It turns false only once the focus change has settled, and only if the focus has not come back by
// then: the focus leaves a row while its list is taking the row away, and a list rebuilt from inside its
// own change is left with rows twice or missing; the focus handed to the row now in that place keeps
// the list held.
class FocusWithinAttached : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)

public:
    explicit FocusWithinAttached(QObject *attachee);

    bool isActive() const { return m_active; }

signals:
    void activeChanged();

private:
    void watch(QQuickWindow *window);
    bool holdsFocus() const;
    void update();
    void leaveUnlessBack();
    void setActive(bool active);

    QQuickItem *m_item;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_focusWatch;
    bool m_active = false;
    bool m_isLeaveQueued = false;
};

class FocusWithin : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("FocusWithin is an attached property.")
    QML_ATTACHED(FocusWithinAttached)

public:
    static FocusWithinAttached *qmlAttachedProperties(QObject *object)
    {
        return new FocusWithinAttached(object);
    }
};

} // namespace tovrel
