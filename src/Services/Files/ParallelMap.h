#pragma once

#include <QThreadPool>

#include <cstddef>
#include <functional>
#include <stop_token>
#include <vector>

namespace tovrel {

// Calls `work` once for each number below `count`, on this thread and on whichever threads of `pool` are
// free meanwhile, and returns once every call is over. It waits only for calls already running, never for
// a thread of the pool to come free, so a task of `pool` may call it on `pool` (nested too), and a pool of
// one thread still finishes: the caller then makes every call itself. Numbers are taken in rising order.
// Once `stop` is requested no further call starts; the calls running end as they do.
void forEachInParallel(QThreadPool &pool, std::size_t count, const std::function<void(std::size_t)> &work,
                       std::stop_token stop = {});

// `function` applied to every item, as forEachInParallel runs it; the results keep the order of `items`.
// Each result has its own slot, so the threads share nothing and no ordered reduction is needed. Once
// `stop` is requested the items not yet taken keep a default result.
template <typename Result, typename Item, typename Function>
std::vector<Result> mapInParallel(QThreadPool &pool, const std::vector<Item> &items, Function function,
                                  std::stop_token stop = {})
{
    std::vector<Result> results(items.size());
    forEachInParallel(
        pool, items.size(), [&](std::size_t position) { results[position] = function(items[position]); },
        std::move(stop));
    return results;
}

} // namespace tovrel
