#pragma once

#include <QList>

namespace tovrel {

// The records behind `order`, copied in that order. Lists of thousands of large records are filtered
// and sorted through pointers, so that each kept record is copied once, straight into its place,
// rather than copied when kept and moved again at every step of the sort.
template <typename Item> QList<Item> copiesInOrder(const QList<const Item *> &order)
{
    QList<Item> copies;
    copies.reserve(order.size());
    for (const Item *item : order) {
        copies.append(*item);
    }
    return copies;
}

} // namespace tovrel
