/*
 * Checks that a timer pause ends on a stop request or when its time is up, whichever comes first.
 */
#include "ViewModels/Pause.h"

#include "support/QueuedEvents.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using namespace std::chrono_literals;
using test::processQueuedEvents;

TEST(TimerPauseTest, AStopEndsThePauseAtOnce)
{
    const Pause pause = timerPause();
    std::stop_source stopped;
    stopped.request_stop();
    // A stop requested beforehand needs no turn of the event loop.
    EXPECT_TRUE(pause(1h, stopped.get_token()).isReady());

    std::stop_source source;
    auto waiting = pause(1h, source.get_token());
    processQueuedEvents();
    EXPECT_FALSE(waiting.isReady());
    source.request_stop();
    processQueuedEvents();
    EXPECT_TRUE(waiting.isReady());
}

TEST(TimerPauseTest, EndsWhenItsTimeIsUp)
{
    auto waiting = timerPause()(0ms, {});
    // Even a pause of 0 ms ends only through the event loop.
    EXPECT_FALSE(waiting.isReady());
    processQueuedEvents();
    EXPECT_TRUE(waiting.isReady());
}

} // namespace
} // namespace tovrel
