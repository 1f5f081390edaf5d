#include "ViewModels/KeyedListModelBase.h"

#include <algorithm>

namespace tovrel {

namespace {

// Row shifts that single signals may cost in all before one layout change is cheaper: about a
// millisecond of shifting here, and a few dozen animated changes in a list of thousands.
constexpr qsizetype rowStepBudget = qsizetype(1) << 18;

// Runs of false among the flags.
qsizetype runsOfFalse(const QList<bool> &flags)
{
    qsizetype runs = 0;
    for (qsizetype position = 0; position < flags.size(); ++position) {
        if (!flags[position] && (position == 0 || flags[position - 1])) {
            ++runs;
        }
    }
    return runs;
}

} // namespace

KeyedListModelBase::KeyedListModelBase(QObject *parent) : QAbstractListModel(parent)
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &KeyedListModelBase::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &KeyedListModelBase::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &KeyedListModelBase::countChanged);
}

KeyedListModelBase::Reordering KeyedListModelBase::reorderingOf(const QList<qsizetype> &targets,
                                                                const QList<bool> &kept)
{
    Reordering order;
    QList<qsizetype> rankOfTarget(kept.size(), -1);
    qsizetype keptCount = 0;
    for (qsizetype target = 0; target < kept.size(); ++target) {
        if (kept[target]) {
            rankOfTarget[target] = keptCount++;
        }
    }
    QList<bool> staying(targets.size());
    order.rankAt.reserve(keptCount);
    for (qsizetype row = 0; row < targets.size(); ++row) {
        staying[row] = targets[row] >= 0;
        if (staying[row]) {
            order.rankAt.append(rankOfTarget[targets[row]]);
        }
    }
    order.stays = longestIncreasingRun(order.rankAt);
    order.moves = std::count(order.stays.cbegin(), order.stays.cend(), false);
    order.removalRuns = runsOfFalse(staying);
    order.insertionRuns = runsOfFalse(kept);
    return order;
}

bool KeyedListModelBase::fitsRowByRow(qsizetype signalCount, qsizetype rowCount)
{
    return signalCount * std::max(rowCount, qsizetype(1)) <= rowStepBudget;
}

void KeyedListModelBase::changeLayout(const QList<qsizetype> &positionAfter,
                                      const std::function<void()> &permute)
{
    // A vertical sort: views keep their delegates and rows and read the data again, where any other hint
    // makes a view of QML reset, losing its scroll position.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &from : before) {
        after.append(index(static_cast<int>(positionAfter[from.row()]), from.column()));
    }
    permute();
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QList<bool> KeyedListModelBase::longestIncreasingRun(const QList<qsizetype> &permutation)
{
    // tails[length - 1]: the position ending the increasing run of that length with the smallest value.
    QList<qsizetype> tails;
    QList<qsizetype> previous(permutation.size(), -1);
    for (qsizetype position = 0; position < permutation.size(); ++position) {
        const auto slot = std::lower_bound(
            tails.begin(), tails.end(), permutation[position],
            [&permutation](qsizetype tail, qsizetype value) { return permutation[tail] < value; });
        if (slot != tails.begin()) {
            previous[position] = *(slot - 1);
        }
        if (slot == tails.end()) {
            tails.append(position);
        } else {
            *slot = position;
        }
    }
    QList<bool> stays(permutation.size(), false);
    for (qsizetype position = tails.isEmpty() ? -1 : tails.last(); position >= 0;
         position = previous[position]) {
        stays[permutation[position]] = true;
    }
    return stays;
}

} // namespace tovrel
