#pragma once

#include "ViewModels/KeyedListModelBase.h"

#include <QHash>
#include <QList>
#include <QMetaProperty>
#include <QVariant>

#include <algorithm>
#include <concepts>
#include <type_traits>
#include <utility>

namespace tovrel {

// A list model for QML whose rows are Q_GADGET values identified by a key (a pid, a group name, a
// property-list path, a card id, a file location). Its roles are "record", the whole row as one value
// that QML can hand back to a view model, then the gadget's properties by name, in declaration order.
//
// apply() turns the rows into a new list by identity, never by a reset, so a view keeps its scroll
// position and the delegates of the rows it keeps: rows whose key is gone are removed, new keys are
// inserted, kept rows are moved into the new order (the longest run already in order stays put, the
// others move) and signalled as changed where a property differs. A small change is announced run by
// run and move by move, which views animate; a large one (a new order, a search that keeps every other
// row) as one layout change with at most one removal and one insertion of a range, so a change costs
// O(n log n) at most. Keys should be unique; a repeated key counts as a new row.
//
//     KeyedListModel<ProcessGadget, qint32> processes([](const ProcessGadget &row) { return row.pid(); });
//     processes.apply(processes.rowsFrom(sample.processes));
template <typename Row, typename Key> class KeyedListModel final : public KeyedListModelBase
{
public:
    using KeyOf = Key (*)(const Row &);

    static constexpr int recordRole = Qt::UserRole;

    explicit KeyedListModel(KeyOf keyOf, QObject *parent = nullptr)
        : KeyedListModelBase(parent), m_keyOf(keyOf)
    {}

    const QList<Row> &rows() const { return m_rows; }

    // The records behind the rows, for C++ callers: a row wraps its record and returns it from record().
    auto records() const
    {
        QList<std::decay_t<decltype(std::declval<const Row &>().record())>> records;
        records.reserve(m_rows.size());
        for (const Row &row : m_rows) {
            records.append(row.record());
        }
        return records;
    }

    // Rows made each from its record, for apply().
    template <typename Record> static QList<Row> rowsFrom(const QList<Record> &records)
    {
        QList<Row> rows;
        rows.reserve(records.size());
        for (const Record &record : records) {
            rows.append(Row(record));
        }
        return rows;
    }

    void apply(QList<Row> next)
    {
        if (m_rows.isEmpty()) {
            adopt(std::move(next));
            return;
        }
        applyNext(NewRows{next, m_keyOf});
    }

    // The same from what the rows are made of: `keyOf(source)` gives a source's key, `make(source)` its
    // row and `shows(row, source)` whether a kept row already shows it. Only new and changed rows are
    // made: a new order of thousands of large records copies none of them.
    template <typename Source, typename KeyOfSource, typename Make, typename Shows>
    void applyFrom(const QList<Source> &sources, KeyOfSource keyOf, Make make, Shows shows)
    {
        applyNext(NewSources<Source, KeyOfSource, Make, Shows>{sources, keyOf, make, shows});
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rows.size()) {
            return {};
        }
        const Row &row = m_rows[index.row()];
        if (role == recordRole) {
            return QVariant::fromValue(row);
        }
        const QMetaObject &meta = Row::staticMetaObject;
        const int property = role - recordRole - 1 + meta.propertyOffset();
        if (property < meta.propertyOffset() || property >= meta.propertyCount()) {
            return {};
        }
        return meta.property(property).readOnGadget(&row);
    }

    QHash<int, QByteArray> roleNames() const override
    {
        QHash<int, QByteArray> names{{recordRole, QByteArrayLiteral("record")}};
        const QMetaObject &meta = Row::staticMetaObject;
        for (int property = meta.propertyOffset(); property < meta.propertyCount(); ++property) {
            names.insert(recordRole + 1 + property - meta.propertyOffset(), meta.property(property).name());
        }
        return names;
    }

private:
    // The new list of rows as a change reads it: its size, each one's key, the row to take in, and
    // whether a kept row already shows it.
    struct NewRows
    {
        // A row equal in every property may still hold more: the new one is taken all the same.
        static constexpr bool replacesShownRows = true;

        QList<Row> &rows;
        KeyOf keyOf;

        qsizetype size() const { return rows.size(); }
        Key key(qsizetype at) const { return keyOf(rows[at]); }
        Row take(qsizetype at) const { return std::move(rows[at]); }
        bool isShownBy(const Row &row, qsizetype at) const { return !differs(row, rows[at]); }
    };

    template <typename Source, typename KeyOfSource, typename Make, typename Shows> struct NewSources
    {
        static constexpr bool replacesShownRows = false;

        const QList<Source> &sources;
        KeyOfSource keyOf;
        Make make;
        Shows shows;

        qsizetype size() const { return sources.size(); }
        Key key(qsizetype at) const { return keyOf(sources[at]); }
        Row take(qsizetype at) const { return make(sources[at]); }
        bool isShownBy(const Row &row, qsizetype at) const { return shows(row, sources[at]); }
    };

    template <typename Next> void applyNext(const Next &next)
    {
        if (m_rows.isEmpty()) {
            QList<Row> rows;
            rows.reserve(next.size());
            for (qsizetype at = 0; at < next.size(); ++at) {
                rows.append(next.take(at));
            }
            adopt(std::move(rows));
            return;
        }
        QList<bool> kept(next.size(), false);
        QList<qsizetype> targets = matchRows(next, kept);
        const Reordering order = reorderingOf(targets, kept);
        const qsizetype longest = std::max(m_rows.size(), next.size());
        if (fitsRowByRow(order.removalRuns + order.moves, longest)) {
            removeRowsNotKept(targets);
            moveRowsIntoOrder(order);
        } else {
            reorderAndRemoveInOneLayout(targets, order);
        }
        if (fitsRowByRow(order.insertionRuns, longest)) {
            insertNewRowsInRuns(next, kept);
        } else {
            insertNewRowsInOneLayout(next, kept);
        }
        updateKeptRows(next, kept);
    }

    // A first list becomes the rows as it is, in one insertion: no key to match, no row to copy.
    void adopt(QList<Row> next)
    {
        if (next.isEmpty()) {
            return;
        }
        beginInsertRows({}, 0, static_cast<int>(next.size() - 1));
        m_rows = std::move(next);
        endInsertRows();
    }

    // For each current row, the index of its key in the new list, or -1 when it goes; marks in `kept`
    // the new rows that an existing row becomes.
    template <typename Next> QList<qsizetype> matchRows(const Next &next, QList<bool> &kept) const
    {
        QHash<Key, qsizetype> nextIndex;
        nextIndex.reserve(next.size());
        for (qsizetype index = next.size() - 1; index >= 0; --index) {
            nextIndex.insert(next.key(index), index); // the first occurrence wins
        }
        QList<qsizetype> targets(m_rows.size(), -1);
        for (qsizetype row = 0; row < m_rows.size(); ++row) {
            const qsizetype target = nextIndex.value(m_keyOf(m_rows[row]), -1);
            if (target >= 0 && !kept[target]) {
                kept[target] = true;
                targets[row] = target;
            }
        }
        return targets;
    }

    void removeRowsNotKept(QList<qsizetype> &targets)
    {
        for (qsizetype end = m_rows.size(); end > 0;) {
            if (targets[end - 1] >= 0) {
                --end;
                continue;
            }
            qsizetype start = end - 1;
            while (start > 0 && targets[start - 1] < 0) {
                --start;
            }
            beginRemoveRows({}, static_cast<int>(start), static_cast<int>(end - 1));
            m_rows.remove(start, end - start);
            targets.remove(start, end - start);
            endRemoveRows();
            end = start;
        }
    }

    // Sorts the kept rows by their rank. Each row outside the longest run already in order is moved right
    // behind the row that precedes it in the new order; rows are placed in that order, so every row lands
    // behind an already placed predecessor and the run in between keeps its order.
    void moveRowsIntoOrder(const Reordering &order)
    {
        QList<qsizetype> rankAt = order.rankAt;
        QList<qsizetype> positionOf(rankAt.size()); // by rank
        for (qsizetype position = 0; position < rankAt.size(); ++position) {
            positionOf[rankAt[position]] = position;
        }
        for (qsizetype rank = 0; rank < rankAt.size(); ++rank) {
            if (order.stays[rank]) {
                continue;
            }
            const qsizetype from = positionOf[rank];
            qsizetype to = 0;
            if (rank > 0) {
                const qsizetype after = positionOf[rank - 1];
                to = from > after ? after + 1 : after;
            }
            if (to == from) {
                continue;
            }
            beginMoveRows({}, static_cast<int>(from), static_cast<int>(from), {},
                          static_cast<int>(to > from ? to + 1 : to));
            m_rows.move(from, to);
            rankAt.move(from, to);
            for (qsizetype position = std::min(from, to); position <= std::max(from, to); ++position) {
                positionOf[rankAt[position]] = position;
            }
            endMoveRows();
        }
    }

    // One layout change puts the kept rows in their new order ahead of the rows that go, which one
    // removal then takes away.
    void reorderAndRemoveInOneLayout(const QList<qsizetype> &targets, const Reordering &order)
    {
        const qsizetype keptCount = order.rankAt.size();
        QList<qsizetype> positionAfter(m_rows.size());
        qsizetype keptRow = 0;
        qsizetype goingRow = keptCount;
        for (qsizetype row = 0; row < m_rows.size(); ++row) {
            positionAfter[row] = targets[row] >= 0 ? order.rankAt[keptRow++] : goingRow++;
        }
        placeRows(positionAfter);
        if (keptCount < m_rows.size()) {
            beginRemoveRows({}, static_cast<int>(keptCount), static_cast<int>(m_rows.size() - 1));
            m_rows.resize(keptCount);
            endRemoveRows();
        }
    }

    // The rows now hold the kept keys in the new order: new rows go in between, a run at a time.
    template <typename Next> void insertNewRowsInRuns(const Next &next, const QList<bool> &kept)
    {
        for (qsizetype position = 0; position < next.size();) {
            if (kept[position]) {
                ++position;
                continue;
            }
            qsizetype end = position + 1;
            while (end < next.size() && !kept[end]) {
                ++end;
            }
            beginInsertRows({}, static_cast<int>(position), static_cast<int>(end - 1));
            m_rows.insert(position, end - position, Row{});
            for (qsizetype at = position; at < end; ++at) {
                m_rows[at] = next.take(at);
            }
            endInsertRows();
            position = end;
        }
    }

    // The same in one insertion at the end, then one layout change that puts every row in its place.
    template <typename Next> void insertNewRowsInOneLayout(const Next &next, const QList<bool> &kept)
    {
        QList<qsizetype> positionAfter(next.size());
        qsizetype keptRow = 0;
        beginInsertRows({}, static_cast<int>(m_rows.size()), static_cast<int>(next.size() - 1));
        m_rows.reserve(next.size());
        for (qsizetype position = 0; position < next.size(); ++position) {
            if (kept[position]) {
                positionAfter[keptRow++] = position;
            } else {
                positionAfter[m_rows.size()] = position;
                m_rows.append(next.take(position));
            }
        }
        endInsertRows();
        placeRows(positionAfter);
    }

    // Moves the row at r to positionAfter[r] in one layout change, when any row moves.
    void placeRows(const QList<qsizetype> &positionAfter)
    {
        qsizetype row = 0;
        while (row < positionAfter.size() && positionAfter[row] == row) {
            ++row;
        }
        if (row == positionAfter.size()) {
            return;
        }
        changeLayout(positionAfter, [this, &positionAfter] {
            // Cycle by cycle, each row is swapped straight into its place: a second list of thousands
            // of rows would cost more to allocate than the moves themselves.
            QList<bool> placed(positionAfter.size(), false);
            for (qsizetype start = 0; start < positionAfter.size(); ++start) {
                placed[start] = true;
                for (qsizetype to = positionAfter[start]; !placed[to]; to = positionAfter[to]) {
                    std::swap(m_rows[start], m_rows[to]);
                    placed[to] = true;
                }
            }
        });
    }

    // Kept rows that show something else take their new value, and are announced in runs once the
    // indexes are final.
    template <typename Next> void updateKeptRows(const Next &next, const QList<bool> &kept)
    {
        QList<qsizetype> changed;
        for (qsizetype position = 0; position < next.size(); ++position) {
            if (!kept[position]) {
                continue;
            }
            const bool shown = next.isShownBy(m_rows[position], position);
            if (!shown) {
                changed.append(position);
            }
            if (!shown || Next::replacesShownRows) {
                m_rows[position] = next.take(position);
            }
        }
        for (qsizetype first = 0; first < changed.size();) {
            qsizetype last = first;
            while (last + 1 < changed.size() && changed[last + 1] == changed[last] + 1) {
                ++last;
            }
            emit dataChanged(index(static_cast<int>(changed[first])), index(static_cast<int>(changed[last])));
            first = last + 1;
        }
    }

    static bool differs(const Row &before, const Row &after)
    {
        // Comparing the values is far cheaper than reading every property as a variant, twice per row.
        if constexpr (std::equality_comparable<Row>) {
            return !(before == after);
        }
        const QMetaObject &meta = Row::staticMetaObject;
        for (int property = meta.propertyOffset(); property < meta.propertyCount(); ++property) {
            const QMetaProperty field = meta.property(property);
            if (field.readOnGadget(&before) != field.readOnGadget(&after)) {
                return true;
            }
        }
        return false;
    }

    KeyOf m_keyOf;
    QList<Row> m_rows;
};

} // namespace tovrel
