#pragma once

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// Takes an item and everything below it out of the accessibility tree while `withdrawn` holds, and
// gives back what was there once it no longer does:
//     AccessibleSubtree.withdrawn: !isShown
// Qt Quick's `Accessible.ignored` takes out one node and lifts its children to its parent, so every
// node of the subtree is held ignored in turn (see AccessibleHolds), also the nodes that appear while
// it is withdrawn: new items, and the nodes that controls add once an assistive technology connects or,
// when one is connected already, as they complete.
class AccessibleSubtreeAttached : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool withdrawn READ isWithdrawn WRITE setWithdrawn NOTIFY withdrawnChanged)

public:
    explicit AccessibleSubtreeAttached(QObject *attachee);
    ~AccessibleSubtreeAttached() override;

    bool isWithdrawn() const { return m_withdrawn; }
    void setWithdrawn(bool withdrawn);

    // Withdraws the nodes that appeared below the item since it was last walked.
    void withdrawNewcomers();

signals:
    void withdrawnChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void walk(QQuickItem *item);
    void scheduleWalk();
    void giveBack();

    QQuickItem *m_item;
    bool m_withdrawn = false;
    bool m_isWalkScheduled = false;
    QSet<QQuickItem *> m_watched;
    QList<QMetaObject::Connection> m_watches;
    // Keyed by address for the walks; the pointer tells whether the node is still there.
    QHash<QObject *, QPointer<QObject>> m_held;
};

class AccessibleSubtree : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("AccessibleSubtree is an attached property.")
    QML_ATTACHED(AccessibleSubtreeAttached)

public:
    static AccessibleSubtreeAttached *qmlAttachedProperties(QObject *object)
    {
        return new AccessibleSubtreeAttached(object);
    }
};

} // namespace tovrel
