/*
 * Stacks delegates among their siblings by row, since child order decides Tab order. First, place
 * attaches a DelegateTabPlace to a new delegate and puts it before the next later row; from then
 * on a change of the delegate's `index` calls reorder, which sorts those of the parent's children
 * that carry a DelegateTabPlace.
 */
#include "Views/Components/DelegateTabOrder.h"

#include <QQmlProperty>

#include <algorithm>
#include <limits>
#include <utility>

namespace tovrel {

DelegateTabPlace::DelegateTabPlace(QQuickItem *delegate) : QObject(delegate), m_delegate(delegate)
{
    QQmlProperty(delegate, QStringLiteral("index"))
        .connectNotifySignal(this, staticMetaObject.indexOfSlot("reorder()"));
}

DelegateTabPlace *DelegateTabPlace::of(const QQuickItem *item)
{
    return item->findChild<DelegateTabPlace *>(QString(), Qt::FindDirectChildrenOnly);
}

int DelegateTabPlace::index() const
{
    bool isIndex = false;
    const int index = m_delegate->property("index").toInt(&isIndex);
    return isIndex ? index : -1;
}

void DelegateTabPlace::reorder()
{
    QQuickItem *const parent = m_delegate->parentItem();
    if (!parent) {
        return;
    }
    // Rows on their way out keep their place; they are no longer reached.
    QList<std::pair<int, QQuickItem *>> placed;
    for (QQuickItem *sibling : parent->childItems()) {
        if (const DelegateTabPlace *place = of(sibling); place && place->index() >= 0) {
            placed.append({place->index(), sibling});
        }
    }
    const auto byIndex = [](const auto &left, const auto &right) { return left.first < right.first; };
    if (std::is_sorted(placed.cbegin(), placed.cend(), byIndex)) {
        return;
    }
    std::stable_sort(placed.begin(), placed.end(), byIndex);
    // Children of rows 2, 0, 1 were sorted to 0, 1, 2: now 1 is stacked after 0, then 2 after 1,
    // while the first stays put.
    for (qsizetype at = 1; at < placed.size(); ++at) {
        placed[at].second->stackAfter(placed[at - 1].second);
    }
}

void DelegateTabOrder::place(QQuickItem *delegate, int index)
{
    QQuickItem *const parent = delegate ? delegate->parentItem() : nullptr;
    if (!parent) {
        return;
    }
    // A second call for the same delegate must not add a second follower.
    if (!DelegateTabPlace::of(delegate)) {
        new DelegateTabPlace(delegate);
    }
    // Becomes the nearest later row: for row 2 made after 0, 1, 3, 4 it is 3. With none later, the
    // delegate stays where it is.
    QQuickItem *next = nullptr;
    int nextIndex = std::numeric_limits<int>::max();
    for (QQuickItem *sibling : parent->childItems()) {
        bool isDelegate = false;
        const int siblingIndex = sibling->property("index").toInt(&isDelegate);
        if (sibling != delegate && isDelegate && siblingIndex > index && siblingIndex < nextIndex) {
            next = sibling;
            nextIndex = siblingIndex;
        }
    }
    if (next) {
        delegate->stackBefore(next);
    }
}

} // namespace tovrel
