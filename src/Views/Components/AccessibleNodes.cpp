/*
 * Reads and changes which items are nodes of the accessibility tree, through Qt's property and
 * meta-object system. AccessibleHolds counts holders per attached object: the first hold saves the
 * object's own `ignored` and sees that it is set, the last release puts the saved value back, and
 * ownChanged updates that value in between. AccessibilityActivation turns Qt's activation callback
 * into a signal.
 */
#include "Views/Components/AccessibleNodes.h"

#include <QAccessible>
#include <QMetaMethod>
#include <QMetaProperty>

namespace tovrel {

namespace AccessibleNodes {

QObject *attachedOf(const QQuickItem *item)
{
    for (QObject *child : item->children()) {
        if (child->inherits("QQuickAccessibleAttached")) {
            return child;
        }
    }
    return nullptr;
}

bool isExposed(const QQuickItem *item)
{
    const QObject *attached = attachedOf(item);
    return attached && !attached->property("ignored").toBool();
}

// Stops at an exposed child and looks through the others: an ignored A with nodes B and C below
// it, followed by a node D, gives B, C, D.
QList<QQuickItem *> exposedChildren(const QQuickItem *item)
{
    QList<QQuickItem *> exposed;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (isExposed(child)) {
            exposed << child;
        } else {
            exposed << exposedChildren(child);
        }
    }
    return exposed;
}

void tell(QObject *item, QAccessible::Event change)
{
    if (QAccessible::isActive()) {
        QAccessibleEvent event(item, change);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace AccessibleNodes

AccessibleHolds &AccessibleHolds::instance()
{
    // Made once and kept to the end, so that no node outlives it.
    static auto *holds = new AccessibleHolds;
    return *holds;
}

void AccessibleHolds::hold(QObject *attached)
{
    Hold &hold = m_holds[attached];
    // The first hold goes from 0 to 1 and does the work; a second, from 1 to 2, only counts.
    if (hold.count++ > 0) {
        return;
    }
    hold.isIgnoredOwn = attached->property("ignored").toBool();
    const QMetaObject *type = attached->metaObject();
    const QMetaMethod notify = type->property(type->indexOfProperty("ignored")).notifySignal();
    hold.ownChange =
        connect(attached, notify, this, metaObject()->method(metaObject()->indexOfSlot("ownChanged()")));
    hold.end = connect(attached, &QObject::destroyed, this, [this, attached] { m_holds.remove(attached); });
    if (!hold.isIgnoredOwn) {
        // Told while the node is still in the tree; release tells ObjectShow once it is back.
        AccessibleNodes::tell(attached->parent(), QAccessible::ObjectHide);
        setIgnored(attached, true);
    }
}

void AccessibleHolds::release(QObject *attached)
{
    const auto found = m_holds.find(attached);
    if (found == m_holds.end() || --found->count > 0) {
        return;
    }
    // Copied, as erasing invalidates the iterator.
    const Hold hold = *found;
    m_holds.erase(found);
    disconnect(hold.ownChange);
    disconnect(hold.end);
    if (!hold.isIgnoredOwn) {
        setIgnored(attached, false);
        AccessibleNodes::tell(attached->parent(), QAccessible::ObjectShow);
    }
}

void AccessibleHolds::ownChanged()
{
    if (m_isSetting) {
        return;
    }
    const auto found = m_holds.find(sender());
    if (found != m_holds.end()) {
        // The new value is what the last release will restore; until then the node is set ignored
        // again.
        found->isIgnoredOwn = sender()->property("ignored").toBool();
        setIgnored(sender(), true);
    }
}

// The flag is up while the notify signal runs, so ownChanged can tell this class's own writes from
// others.
void AccessibleHolds::setIgnored(QObject *attached, bool ignored)
{
    m_isSetting = true;
    attached->setProperty("ignored", ignored);
    m_isSetting = false;
}

namespace {

class ActivationObserver : public QAccessible::ActivationObserver
{
public:
    explicit ActivationObserver(AccessibilityActivation *activation) : m_activation(activation) {}

    void accessibilityActiveChanged(bool active) override
    {
        if (active) {
            emit m_activation->activated();
        }
    }

private:
    AccessibilityActivation *m_activation;
};

} // namespace

AccessibilityActivation &AccessibilityActivation::instance()
{
    // Kept to the end: Qt's list of observers may be gone before static objects are.
    static auto *activation = new AccessibilityActivation;
    return *activation;
}

AccessibilityActivation::AccessibilityActivation()
{
    // The observer is neither removed nor deleted here: it lasts as long as the instance it points
    // to.
    QAccessible::installActivationObserver(new ActivationObserver(this));
}

} // namespace tovrel
