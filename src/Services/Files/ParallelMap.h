#pragma once

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <numeric>
#include <vector>

namespace tovrel {

// `function` applied to every item on the pool's threads; the results keep the order of `items`. Each result
// has its own slot, so the threads share nothing and no ordered reduction is needed.
template <typename Result, typename Item, typename Function>
std::vector<Result> mapInParallel(QThreadPool &pool, const std::vector<Item> &items, Function function)
{
    std::vector<Result> results(items.size());
    std::vector<std::size_t> positions(items.size());
    std::iota(positions.begin(), positions.end(), std::size_t(0));
    QtConcurrent::blockingMap(&pool, positions, [&](const std::size_t &position) {
        results[position] = function(items[position]);
    });
    return results;
}

} // namespace tovrel
