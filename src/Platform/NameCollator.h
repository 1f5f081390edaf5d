#pragma once

#include <QCollatorSortKey>
#include <QList>
#include <QString>

#include <algorithm>
#include <numeric>
#include <vector>

namespace tovrel::NameCollator {

// Localized, case-insensitive comparison of texts shown in order (names of applications, leftovers,
// files): negative, zero or positive like strcmp. Uses the default locale as first used on a thread
// (the neutral order for the C locale); safe from any thread.
int compare(const QString &left, const QString &right);

// Strict "comes before" for stable sorts.
inline bool lessThan(const QString &left, const QString &right)
{
    return compare(left, right) < 0;
}

// A key that orders as compare() does.
QCollatorSortKey sortKey(const QString &text);

// Sorts the items stably by a text of each, in compare()'s order or its reverse, equal texts by
// `tieBefore` in either direction. Each text becomes a collation key once: a collation at every step
// of a sort of thousands would cost most of the sort.
template <typename Item, typename TextOf, typename TieBefore>
void stableSortByText(QList<Item> &items, TextOf textOf, bool reversed, TieBefore tieBefore)
{
    std::vector<QCollatorSortKey> keys;
    keys.reserve(static_cast<std::size_t>(items.size()));
    for (const Item &item : items) {
        keys.push_back(sortKey(textOf(item)));
    }
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t left, std::size_t right) {
        const int key = keys[left].compare(keys[right]);
        if (key != 0) {
            return reversed ? key > 0 : key < 0;
        }
        return tieBefore(items[static_cast<qsizetype>(left)], items[static_cast<qsizetype>(right)]);
    });
    QList<Item> sorted;
    sorted.reserve(items.size());
    for (const std::size_t position : order) {
        sorted.append(std::move(items[static_cast<qsizetype>(position)]));
    }
    items = std::move(sorted);
}

} // namespace tovrel::NameCollator
