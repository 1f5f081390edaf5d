/*
 * Gives an item marked modal an accessibility node with the modal state, and takes the popup item
 * directly around it out of the tree. A factory, installed with the first attached object, makes a
 * ModalDialogNode for such an item and leaves other objects to the next factory. The node stores
 * nothing but its item and works out its answers from it at each call. Separately, the attached
 * object keeps at most one hold on the popup's node, checked again when modality, parent or
 * visibility changes or accessibility is activated.
 */
#include "Views/Components/AccessibleDialog.h"

#include "Views/Components/AccessibleNodes.h"

#include <QAccessibleObject>
#include <QQuickWindow>

namespace tovrel {

namespace {

// The attached object is a direct child of its item, so a modal dialog nested deeper does not make
// this item one.
bool isModalDialog(const QQuickItem *item)
{
    const auto *dialog = item->findChild<AccessibleDialogAttached *>(QString(), Qt::FindDirectChildrenOnly);
    return dialog && dialog->isModal();
}

// A modal dialog's node: what Qt Quick's node of the item would say, with the modal state, and the
// item's exposed descendants as its children.
class ModalDialogNode : public QAccessibleObject
{
public:
    explicit ModalDialogNode(QQuickItem *item) : QAccessibleObject(item) {}

    QQuickItem *item() const { return static_cast<QQuickItem *>(object()); }

    QWindow *window() const override { return item()->window(); }

    // Passes over items that are not exposed, as exposedChildren does on the way down, so that
    // parent and children agree. A held popup item is skipped this way; at the content item the
    // window's node is the parent.
    QAccessibleInterface *parent() const override
    {
        QQuickWindow *window = item()->window();
        const QQuickItem *root = window ? window->contentItem() : nullptr;
        QQuickItem *above = item()->parentItem();
        while (above && above != root && !AccessibleNodes::isExposed(above)) {
            above = above->parentItem();
        }
        if (above && above != root) {
            return QAccessible::queryAccessibleInterface(above);
        }
        return window ? QAccessible::queryAccessibleInterface(window) : nullptr;
    }

    int childCount() const override { return int(AccessibleNodes::exposedChildren(item()).size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QQuickItem *> children = AccessibleNodes::exposedChildren(item());
        return index >= 0 && index < children.size()
                   ? QAccessible::queryAccessibleInterface(children.at(index))
                   : nullptr;
    }

    // A null child, or one that is no item, is looked up as a null pointer, which the list never
    // holds, so the answer is -1.
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        auto *childItem = child ? qobject_cast<QQuickItem *>(child->object()) : nullptr;
        return int(AccessibleNodes::exposedChildren(item()).indexOf(childItem));
    }

    // Goes backwards because a later sibling is drawn over an earlier one of equal z. The deepest
    // node under the point wins; null means the point meets no child.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QList<QQuickItem *> children = AccessibleNodes::exposedChildren(item());
        for (auto child = children.crbegin(); child != children.crend(); ++child) {
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(*child);
            if (node && !node->state().invisible && node->rect().contains(x, y)) {
                QAccessibleInterface *deeper = node->childAt(x, y);
                return deeper ? deeper : node;
            }
        }
        return nullptr;
    }

    QString text(QAccessible::Text kind) const override
    {
        const QObject *attached = AccessibleNodes::attachedOf(item());
        if (!attached) {
            return {};
        }
        switch (kind) {
        case QAccessible::Name:
            return attached->property("name").toString();
        case QAccessible::Description:
            return attached->property("description").toString();
        default:
            return {};
        }
    }

    QAccessible::Role role() const override { return QAccessible::Dialog; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.modal = true;
        // isVisible() stays true at opacity 0, so full transparency is tested as well.
        state.invisible = !item()->window() || !item()->window()->isVisible() || !item()->isVisible() ||
                          qFuzzyIsNull(item()->opacity());
        state.focused = item()->hasActiveFocus();
        state.disabled = !item()->isEnabled();
        return state;
    }

    QRect rect() const override
    {
        QQuickWindow *window = item()->window();
        if (!window || !item()->isVisible()) {
            return {};
        }
        const QPoint topLeft = window->mapToGlobal(item()->mapToScene(QPointF(0, 0)).toPoint());
        return {topLeft, QSize(int(item()->width()), int(item()->height()))};
    }
};

// Qt asks with the object's class name and then with those of its base classes, so QQuickItem
// matches derived items too. Null passes the question on; a node returned belongs to Qt's cache.
QAccessibleInterface *modalDialogNodes(const QString &className, QObject *object)
{
    auto *item = qobject_cast<QQuickItem *>(object);
    if (className == QLatin1String("QQuickItem") && item && isModalDialog(item)) {
        return new ModalDialogNode(item);
    }
    return nullptr;
}

// The own item of the popup `item` fills, if it fills one.
QQuickItem *popupItemAround(const QQuickItem *item)
{
    QQuickItem *above = item->parentItem();
    return above && above->inherits("QQuickPopupItem") ? above : nullptr;
}

} // namespace

AccessibleDialogAttached::AccessibleDialogAttached(QObject *attachee)
    : QObject(attachee), m_item(qobject_cast<QQuickItem *>(attachee))
{
    // Asked before Qt Quick's own, which came first.
    static const bool isInstalled = [] {
        QAccessible::installFactory(modalDialogNodes);
        return true;
    }();
    Q_UNUSED(isInstalled);
    if (m_item) {
        connect(m_item, &QQuickItem::parentChanged, this, &AccessibleDialogAttached::holdPopupOut);
        // A popup's item may make its node as it opens.
        connect(m_item, &QQuickItem::visibleChanged, this, &AccessibleDialogAttached::holdPopupOut);
    }
    // The popup's item makes its node as an assistive technology connects.
    connect(&AccessibilityActivation::instance(), &AccessibilityActivation::activated, this,
            &AccessibleDialogAttached::holdPopupOut, Qt::QueuedConnection);
}

AccessibleDialogAttached::~AccessibleDialogAttached()
{
    letPopupBack();
}

// m_modal changes first because holdPopupOut reads it: false leaves no popup to hold, so the hold
// is let go.
void AccessibleDialogAttached::setModal(bool modal)
{
    if (modal == m_modal) {
        return;
    }
    m_modal = modal;
    holdPopupOut();
    emit modalChanged();
}

// Can run repeatedly: it compares the node that should be held with the one that is, and changes
// the hold only when they differ, so the count in AccessibleHolds stays balanced.
void AccessibleDialogAttached::holdPopupOut()
{
    QObject *popup = nullptr;
    if (const QQuickItem *popupItem = m_item && m_modal ? popupItemAround(m_item) : nullptr) {
        popup = AccessibleNodes::attachedOf(popupItem);
    }
    // Also equal, as two nulls, while the popup has no node yet; a later signal tries again.
    if (popup == m_heldPopup) {
        return;
    }
    letPopupBack();
    if (popup) {
        AccessibleHolds::instance().hold(popup);
        m_heldPopup = popup;
    }
}

void AccessibleDialogAttached::letPopupBack()
{
    // Null when the node was destroyed meanwhile; AccessibleHolds drops its entry by itself then.
    if (m_heldPopup) {
        AccessibleHolds::instance().release(m_heldPopup);
    }
    m_heldPopup = nullptr;
}

} // namespace tovrel
