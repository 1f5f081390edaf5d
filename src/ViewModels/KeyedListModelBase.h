#pragma once

#include <QAbstractListModel>
#include <QList>

#include <functional>

namespace tovrel {

// What every keyed list model shares whatever its rows: the row count for QML, as a property that
// notifies, and the plan of a change of rows: which kept rows stay put while the others move, how many
// signals announcing it row by row would take, and the one layout change that replaces them when they
// are too many. The rows themselves come from KeyedListModel.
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
    // How the kept rows go from the current order to the new one. `targets` gives, for each current row,
    // its index in the new list or −1 when it goes; `kept` marks the new rows that an existing row becomes.
    struct Reordering
    {
        QList<qsizetype> rankAt;   // for each kept row in current order, its place among the kept rows
        QList<bool> stays;         // by rank: in the longest run already in order
        qsizetype moves = 0;       // kept rows outside that run
        qsizetype removalRuns = 0; // runs of current rows that go
        qsizetype insertionRuns = 0;
    };
    static Reordering reorderingOf(const QList<qsizetype> &targets, const QList<bool> &kept);

    // Whether announcing that many runs or moves one signal each stays cheap for a list of that many rows:
    // each costs a shift of the rows behind it, here and in every view. Small changes keep their own
    // signals, so that views animate them.
    static bool fitsRowByRow(qsizetype signalCount, qsizetype rowCount);

    // One layout change: `permute` puts the rows from row r to positionAfter[r], and persistent indexes
    // follow their rows. Views keep their delegates in place and read every row again.
    void changeLayout(const QList<qsizetype> &positionAfter, const std::function<void()> &permute);

    // For a permutation of 0..n-1 in row order, which values (indexed by value) belong to one longest
    // increasing run: those rows stay put while the others move around them. O(n log n).
    static QList<bool> longestIncreasingRun(const QList<qsizetype> &permutation);
};

} // namespace tovrel
