#include "Views/Glass/PointerTracker.h"

#include "support/ManualPause.h"
#include "support/QueuedEvents.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace tovrel {
namespace {

using test::ManualPause;
using test::processQueuedEvents;

TEST(PointerTracker, StartsAwakeInTheUpperMiddleWithItsFirstRestPending)
{
    ManualPause pause;
    const PointerTracker tracker(pause.pause());
    EXPECT_EQ(tracker.position(), QPointF(0.5, 0.42));
    EXPECT_FALSE(tracker.isResting());
    EXPECT_EQ(pause.waiting(), QList<std::chrono::milliseconds>{PointerTracker::restAfter});
    EXPECT_EQ(PointerTracker::restAfter, std::chrono::seconds(15));
}

TEST(PointerTracker, RestsWhenTheFifteenSecondsRunOutAndAMoveWakesIt)
{
    ManualPause pause;
    PointerTracker tracker(pause.pause());
    QSignalSpy resting(&tracker, &PointerTracker::isRestingChanged);
    pause.endAll();
    processQueuedEvents();
    EXPECT_TRUE(tracker.isResting());
    EXPECT_EQ(resting.size(), 1);

    tracker.move({0.25, 0.75});
    EXPECT_EQ(tracker.position(), QPointF(0.25, 0.75));
    EXPECT_FALSE(tracker.isResting());
    EXPECT_EQ(resting.size(), 2);
    EXPECT_EQ(pause.waiting().size(), 1);
}

TEST(PointerTracker, AMoveCancelsThePendingRestAndStartsTheWaitAnew)
{
    ManualPause pause;
    PointerTracker tracker(pause.pause());
    QSignalSpy resting(&tracker, &PointerTracker::isRestingChanged);
    tracker.move({0.1, 0.1});
    processQueuedEvents();
    // The first wait ended with its cancellation and rested nothing; only the new one waits.
    EXPECT_EQ(pause.waiting().size(), 1);
    EXPECT_FALSE(tracker.isResting());
    EXPECT_EQ(resting.size(), 0);
    pause.endAll();
    processQueuedEvents();
    EXPECT_TRUE(tracker.isResting());
}

TEST(PointerTracker, TheSamePositionAgainIsNoMove)
{
    ManualPause pause;
    PointerTracker tracker(pause.pause());
    QSignalSpy moved(&tracker, &PointerTracker::positionChanged);
    QSignalSpy resting(&tracker, &PointerTracker::isRestingChanged);
    tracker.move({0.3, 0.6});
    // A hover handler repeats the position on every frame an item under the still pointer animates.
    for (int frame = 0; frame < 3; ++frame) {
        tracker.move({0.3, 0.6});
    }
    processQueuedEvents();
    EXPECT_EQ(moved.size(), 1);
    EXPECT_EQ(pause.waiting().size(), 1);

    pause.endAll();
    processQueuedEvents();
    ASSERT_TRUE(tracker.isResting());
    // Nor does the repeat wake a resting tracker, be it a position it moved to or the one it started with.
    tracker.move({0.3, 0.6});
    processQueuedEvents();
    EXPECT_TRUE(tracker.isResting());
    EXPECT_EQ(resting.size(), 1);
    EXPECT_TRUE(pause.waiting().isEmpty());

    ManualPause untouchedPause;
    PointerTracker untouched(untouchedPause.pause());
    untouchedPause.endAll();
    processQueuedEvents();
    untouched.move(untouched.position());
    EXPECT_TRUE(untouched.isResting());
}

TEST(PointerTracker, ADestroyedTrackerIsNeverWritten)
{
    ManualPause pause;
    auto tracker = std::make_unique<PointerTracker>(pause.pause());
    tracker.reset();
    // Its wait ended with it; ending whatever is left resumes nothing that touches it.
    pause.endAll();
    processQueuedEvents();
    EXPECT_TRUE(pause.waiting().isEmpty());
}

} // namespace
} // namespace tovrel
