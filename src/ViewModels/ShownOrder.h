#pragma once

#include <QHash>
#include <QList>

#include <algorithm>
#include <utility>

namespace tovrel {

// The records of a new sample in the order a list shows now: those it shows keep their places, those new
// to it follow in the sample's order. A list holds still this way while the user acts on one of its rows,
// so a sample changes the figures under the pointer but never which row is there.
template <typename Record, typename Key, typename KeyOf>
QList<Record> inShownOrder(QList<Record> records, const QList<Key> &shownKeys, KeyOf keyOf)
{
    QHash<Key, qsizetype> placeOf;
    placeOf.reserve(shownKeys.size());
    for (qsizetype place = 0; place < shownKeys.size(); ++place) {
        placeOf.insert(shownKeys[place], place);
    }
    QList<std::pair<qsizetype, qsizetype>> order; // (place shown, index in the sample)
    order.reserve(records.size());
    for (qsizetype index = 0; index < records.size(); ++index) {
        order.append({placeOf.value(keyOf(records[index]), shownKeys.size()), index});
    }
    std::sort(order.begin(), order.end());
    QList<Record> ordered;
    ordered.reserve(records.size());
    for (const auto &[place, index] : order) {
        ordered.append(std::move(records[index]));
    }
    return ordered;
}

} // namespace tovrel
