#include "Services/Files/ParallelMap.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace tovrel {

namespace {

// What the caller and its helpers share. A helper may start only once the caller has returned (it waited
// in the pool's queue), so it holds this by a shared pointer and then finds the work closed: only helpers
// that entered before it closed call `work`.
struct SharedWork
{
    SharedWork(std::size_t count, const std::function<void(std::size_t)> &work, std::stop_token stop)
        : count(count), work(&work), stop(std::move(stop))
    {}

    // Makes calls until none is left or a stop is requested.
    void takeCalls()
    {
        for (std::size_t number = next.fetch_add(1, std::memory_order_relaxed);
             number < count && !stop.stop_requested(); number = next.fetch_add(1, std::memory_order_relaxed))
            (*work)(number);
    }

    const std::size_t count;
    const std::function<void(std::size_t)> *const work;
    const std::stop_token stop;
    std::atomic<std::size_t> next{0};

    std::mutex mutex; // guards what follows
    std::condition_variable idle;
    int entered = 0;
    bool closed = false;
};

} // namespace

void forEachInParallel(QThreadPool &pool, std::size_t count, const std::function<void(std::size_t)> &work,
                       std::stop_token stop)
{
    if (count == 0 || stop.stop_requested())
        return;
    const auto shared = std::make_shared<SharedWork>(count, work, std::move(stop));
    // Queued, not reserved: a helper joins whenever a thread comes free, and one that comes too late does
    // nothing.
    const std::size_t helpers = std::min(count - 1, std::size_t(std::max(0, pool.maxThreadCount() - 1)));
    for (std::size_t helper = 0; helper < helpers; ++helper) {
        pool.start([shared] {
            {
                const std::lock_guard lock(shared->mutex);
                if (shared->closed)
                    return;
                ++shared->entered;
            }
            shared->takeCalls();
            const std::lock_guard lock(shared->mutex);
            if (--shared->entered == 0)
                shared->idle.notify_all();
        });
    }
    shared->takeCalls();
    std::unique_lock lock(shared->mutex);
    shared->closed = true;
    shared->idle.wait(lock, [&shared] { return shared->entered == 0; });
}

} // namespace tovrel
