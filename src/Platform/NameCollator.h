#pragma once

#include <QCollatorSortKey>
#include <QHash>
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

// Collation keys kept from one sort to the next: making a key costs more than the sort that uses it,
// and a list of thousands is sorted by the same names again at each new order or search. Keys that the
// latest sort did not ask for are forgotten once all the keys outnumber twice the longest sort since
// they were last forgotten, so a search that narrows the list keeps the keys of the whole list.
class SortKeys
{
public:
    // The text's key, made on its first use.
    QCollatorSortKey of(const QString &text);
    // Ends a sort: it asked for keys since the previous end.
    void endSort();
    qsizetype size() const { return m_keys.size(); }

private:
    struct Kept
    {
        QCollatorSortKey key;
        quint64 sort = 0; // the last sort that asked for it
    };

    QHash<QString, Kept> m_keys;
    quint64 m_sort = 1;
    qsizetype m_asked = 0;   // distinct texts the current sort asked for
    qsizetype m_longest = 0; // the most any sort asked for since keys were last forgotten
};

// The keys this thread keeps: like the collator, they are never shared between threads.
SortKeys &threadSortKeys();

// Sorts the items stably by a text of each, in compare()'s order or its reverse, equal texts by
// `tieBefore` in either direction. Each text becomes a collation key once, kept for later sorts on this
// thread: a collation at every step of a sort of thousands would cost most of the sort.
template <typename Item, typename TextOf, typename TieBefore>
void stableSortByText(QList<Item> &items, TextOf textOf, bool reversed, TieBefore tieBefore)
{
    SortKeys &kept = threadSortKeys();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(static_cast<std::size_t>(items.size()));
    for (const Item &item : items) {
        keys.push_back(kept.of(textOf(item)));
    }
    kept.endSort();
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
