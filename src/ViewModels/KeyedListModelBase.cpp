#include "ViewModels/KeyedListModelBase.h"

#include <algorithm>

namespace tovrel {

KeyedListModelBase::KeyedListModelBase(QObject *parent) : QAbstractListModel(parent)
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &KeyedListModelBase::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &KeyedListModelBase::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &KeyedListModelBase::countChanged);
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
