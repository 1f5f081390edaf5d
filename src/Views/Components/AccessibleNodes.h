#pragma once

#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QQuickItem>

namespace tovrel {

// What Qt Quick keeps of an item's place in the accessibility tree, read and changed through public
// means only: its `Accessible` attached object, made by QML or by a control, and that object's
// `ignored`.
namespace AccessibleNodes {

// The item's `Accessible` attached object, if it has one yet.
QObject *attachedOf(const QQuickItem *item);

// Whether the item is a node of the tree: an item with an attached object that is not ignored.
bool isExposed(const QQuickItem *item);

// The exposed items just below `item`: its children that are nodes, and those of its other children,
// in the order Qt Quick gives them.
QList<QQuickItem *> exposedChildren(const QQuickItem *item);

// Tells a connected assistive technology that the item's node appeared or went.
void tell(QObject *item, QAccessible::Event change);

} // namespace AccessibleNodes

// Nodes held out of the tree, by as many holders as need them out: a node comes back when its last
// holder lets go, as its own `Accessible.ignored` says by then. A binding that shows the node meanwhile
// is remembered and overruled until then; one that hides it goes unseen (the held node is ignored
// already, so nothing changes), so a condition that comes and goes belongs in a holder, such as
// `AccessibleSubtree.withdrawn`, not in `Accessible.ignored`.
class AccessibleHolds : public QObject
{
    Q_OBJECT

public:
    static AccessibleHolds &instance();

    // `attached` is an item's `Accessible` attached object.
    void hold(QObject *attached);
    void release(QObject *attached);

private slots:
    void ownChanged();

private:
    AccessibleHolds() = default;

    struct Hold
    {
        int count = 0;
        bool isIgnoredOwn = false;
        QMetaObject::Connection ownChange;
        QMetaObject::Connection end;
    };

    void setIgnored(QObject *attached, bool ignored);

    QHash<QObject *, Hold> m_holds;
    bool m_isSetting = false;
};

// Says when an assistive technology connects: controls make their nodes then, so whatever changes
// nodes connects to `activated` (queued, so that it runs once they have).
class AccessibilityActivation : public QObject
{
    Q_OBJECT

public:
    static AccessibilityActivation &instance();

signals:
    void activated();

private:
    AccessibilityActivation();
};

} // namespace tovrel
