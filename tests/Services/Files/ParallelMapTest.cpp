#include "Services/Files/ParallelMap.h"

#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <numeric>
#include <stop_token>

namespace tovrel {
namespace {

// How long a map may take before it counts as hung: far beyond what any of these takes, so that a
// regression fails rather than hangs the suite.
constexpr int hungAfterMs = 30'000;

std::vector<int> numbersBelow(int count)
{
    std::vector<int> numbers(std::size_t(count), 0);
    std::iota(numbers.begin(), numbers.end(), 0);
    return numbers;
}

// Each item's value, worked out by maps nested `depth` deep within the items of the outer ones.
int nestedSum(QThreadPool &pool, int item, int depth, std::atomic<int> &calls)
{
    ++calls;
    if (depth == 0)
        return item;
    const std::vector<int> below = mapInParallel<int>(pool, numbersBelow(4), [&](int inner) {
        return nestedSum(pool, item * 4 + inner, depth - 1, calls);
    });
    return std::accumulate(below.cbegin(), below.cend(), 0);
}

// The same worked out on one thread.
int expectedSum(int item, int depth)
{
    if (depth == 0)
        return item;
    int sum = 0;
    for (int inner = 0; inner < 4; ++inner)
        sum += expectedSum(item * 4 + inner, depth - 1);
    return sum;
}

// A pool whose thread still hangs cannot be destroyed; a failed case leaves it be.
void letGoUnlessFinished(std::unique_ptr<QThreadPool> &pool, bool finished)
{
    if (!finished)
        static_cast<void>(pool.release());
}

std::unique_ptr<QThreadPool> poolOf(int threads)
{
    auto pool = std::make_unique<QThreadPool>();
    pool->setMaxThreadCount(threads);
    return pool;
}

TEST(ParallelMapTest, NestedMapsEndWithEveryResultInItsPlaceOnPoolsOfAnySize)
{
    struct Case
    {
        int threads;
        int depth;
        bool fromPool; // the outer map is itself a task of the pool it maps on
    };
    for (const Case &each : {Case{1, 0, true}, Case{1, 3, true}, Case{1, 3, false}, Case{2, 3, true},
                             Case{4, 3, true}, Case{4, 3, false}}) {
        SCOPED_TRACE(testing::Message() << each.threads << " threads, depth " << each.depth
                                        << (each.fromPool ? ", from the pool" : ", from outside"));
        std::unique_ptr<QThreadPool> pool = poolOf(each.threads);
        std::unique_ptr<QThreadPool> outside = poolOf(1);
        std::atomic<int> calls = 0;
        const QFuture<std::vector<int>> mapped =
            QtConcurrent::run(each.fromPool ? pool.get() : outside.get(), [&pool, &each, &calls] {
                return mapInParallel<int>(*pool, numbersBelow(50), [&](int item) {
                    return nestedSum(*pool, item, each.depth, calls);
                });
            });
        const bool finished = QTest::qWaitFor([&mapped] { return mapped.isFinished(); }, hungAfterMs);
        letGoUnlessFinished(pool, finished);
        letGoUnlessFinished(outside, finished);
        ASSERT_TRUE(finished);
        const std::vector<int> results = mapped.result();
        ASSERT_EQ(results.size(), 50u);
        for (int item = 0; item < 50; ++item)
            EXPECT_EQ(results[std::size_t(item)], expectedSum(item, each.depth)) << "item " << item;
        int expectedCalls = 50;
        for (int level = 1, width = 50; level <= each.depth; ++level, width *= 4)
            expectedCalls += width * 4;
        EXPECT_EQ(calls, expectedCalls);
    }
}

// The pool's other thread is taken until the map is over, so the helper the map queued for it only starts
// afterwards, and must then leave the finished map alone.
TEST(ParallelMapTest, AMapEndsWhileThePoolsOtherThreadsAreTakenAndItsLateHelperDoesNothing)
{
    std::unique_ptr<QThreadPool> pool = poolOf(2);
    QSemaphore taken;
    QSemaphore release;
    pool->start([&] {
        taken.release();
        release.acquire();
    });
    ASSERT_TRUE(taken.tryAcquire(1, hungAfterMs));
    std::atomic<int> calls = 0;
    const QFuture<std::vector<int>> mapped = QtConcurrent::run(pool.get(), [&pool, &calls] {
        return mapInParallel<int>(*pool, numbersBelow(20), [&calls](int item) {
            ++calls;
            return item * 2;
        });
    });
    const bool finished = QTest::qWaitFor([&mapped] { return mapped.isFinished(); }, hungAfterMs);
    release.release();
    letGoUnlessFinished(pool, finished);
    ASSERT_TRUE(finished);
    EXPECT_TRUE(pool->waitForDone(hungAfterMs));
    EXPECT_EQ(calls, 20);
    const std::vector<int> results = mapped.result();
    for (int item = 0; item < 20; ++item)
        EXPECT_EQ(results[std::size_t(item)], item * 2);
}

// A stop asked for before the map takes no item; one asked for while it maps lets only the items already
// taken end, however many remain.
TEST(ParallelMapTest, AStopEndsTheMapAfterTheItemsAlreadyTaken)
{
    constexpr int items = 10'000;
    constexpr int stopAt = 5;
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        std::unique_ptr<QThreadPool> pool = poolOf(threads);
        std::stop_source before;
        before.request_stop();
        std::atomic<int> calls = 0;
        const auto counted = [&calls](int item) {
            ++calls;
            return item + 1;
        };
        EXPECT_EQ(mapInParallel<int>(*pool, numbersBelow(items), counted, before.get_token()),
                  std::vector<int>(items, 0));
        EXPECT_EQ(calls, 0);

        std::stop_source during;
        const std::vector<int> results = mapInParallel<int>(
            *pool, numbersBelow(items),
            [&](int item) {
                if (item == stopAt)
                    during.request_stop();
                return counted(item);
            },
            during.get_token());
        // Each other thread may have taken one more item before it saw the stop.
        EXPECT_GE(calls, threads == 1 ? stopAt + 1 : 1);
        EXPECT_LE(calls, stopAt + threads);
        EXPECT_EQ(std::count(results.cbegin(), results.cend(), 0), items - calls);
        EXPECT_TRUE(pool->waitForDone(hungAfterMs));
    }
}

} // namespace
} // namespace tovrel
