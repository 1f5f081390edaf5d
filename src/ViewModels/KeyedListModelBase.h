#pragma once

#include <QAbstractListModel>
#include <QList>

namespace tovrel {

// What every keyed list model shares whatever its rows: the row count for QML, as a property that
// notifies, and the choice of rows that keep their place when a list is reordered. The rows themselves
// come from KeyedListModel.
class KeyedListModelBase : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit KeyedListModelBase(QObject *parent = nullptr);

    int count() const { return rowCount(); }

signals:
    void countChanged();

protected:
    // For a permutation of 0..n-1 in row order, which values (indexed by value) belong to one longest
    // increasing run: those rows stay put while the others move around them. O(n log n).
    static QList<bool> longestIncreasingRun(const QList<qsizetype> &permutation);
};

} // namespace tovrel
