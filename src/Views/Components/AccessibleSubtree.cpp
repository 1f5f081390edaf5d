#include "Views/Components/AccessibleSubtree.h"

#include "Views/Components/AccessibleNodes.h"

#include <QEvent>

namespace tovrel {

AccessibleSubtreeAttached::AccessibleSubtreeAttached(QObject *attachee)
    : QObject(attachee), m_item(qobject_cast<QQuickItem *>(attachee))
{
    // Controls make their nodes as an assistive technology connects: walked again once they have.
    connect(&AccessibilityActivation::instance(), &AccessibilityActivation::activated, this,
            &AccessibleSubtreeAttached::withdrawNewcomers, Qt::QueuedConnection);
}

AccessibleSubtreeAttached::~AccessibleSubtreeAttached()
{
    giveBack();
}

void AccessibleSubtreeAttached::setWithdrawn(bool withdrawn)
{
    if (withdrawn == m_withdrawn) {
        return;
    }
    m_withdrawn = withdrawn;
    if (m_withdrawn) {
        withdrawNewcomers();
    } else {
        giveBack();
    }
    emit withdrawnChanged();
}

void AccessibleSubtreeAttached::withdrawNewcomers()
{
    m_isWalkScheduled = false;
    if (m_withdrawn && m_item) {
        // Nodes gone since the last walk: their addresses may come back as new nodes, and a kept page whose
        // rows come and go would otherwise carry every one it ever held.
        m_held.removeIf([](const auto &held) { return held.value().isNull(); });
        walk(m_item);
    }
}

void AccessibleSubtreeAttached::walk(QQuickItem *item)
{
    if (!m_watched.contains(item)) {
        m_watched.insert(item);
        m_watches << connect(item, &QQuickItem::childrenChanged, this,
                             &AccessibleSubtreeAttached::scheduleWalk);
        m_watches << connect(item, &QObject::destroyed, this, [this, item] { m_watched.remove(item); });
        // An item's node is a child object of it, made when the item completes or later.
        item->installEventFilter(this);
    }
    if (QObject *attached = AccessibleNodes::attachedOf(item); attached && !m_held.contains(attached)) {
        AccessibleHolds::instance().hold(attached);
        m_held.insert(attached, attached);
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        walk(child);
    }
}

bool AccessibleSubtreeAttached::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ChildAdded) {
        scheduleWalk();
    }
    return QObject::eventFilter(watched, event);
}

void AccessibleSubtreeAttached::scheduleWalk()
{
    if (!m_isWalkScheduled) {
        m_isWalkScheduled = true;
        QMetaObject::invokeMethod(this, &AccessibleSubtreeAttached::withdrawNewcomers, Qt::QueuedConnection);
    }
}

void AccessibleSubtreeAttached::giveBack()
{
    for (const QMetaObject::Connection &watch : std::as_const(m_watches)) {
        disconnect(watch);
    }
    m_watches.clear();
    for (QQuickItem *item : std::as_const(m_watched)) {
        item->removeEventFilter(this);
    }
    m_watched.clear();
    const QHash<QObject *, QPointer<QObject>> held = std::exchange(m_held, {});
    for (const QPointer<QObject> &attached : held) {
        if (attached) {
            AccessibleHolds::instance().release(attached);
        }
    }
}

} // namespace tovrel
