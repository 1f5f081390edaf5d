/*
 * Checks that a quit passes straight through when nothing is moving, and is otherwise held until
 * the last move ends. Each test sends a quit event to the real application object, then steps the
 * delegate's repeated check by hand through the fake pause. A quit ends up counted either in
 * letThrough, when the event got past the delegate, or in quitsAgain, when the delegate asked for
 * it later.
 */
#include "App/AppDelegate.h"

#include "support/AppStateFixture.h"
#include "support/QueuedEvents.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using namespace std::chrono_literals;
using test::processQueuedEvents;

// Counts the quit events that get past the delegate and keeps them from the application.
class QuitsLetThrough : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Quit) {
            return false;
        }
        // Returning true stops the event here, so the test process itself does not quit.
        ++count;
        return true;
    }
};

class AppDelegateTest : public test::AppStateFixture
{
protected:
    void SetUp() override
    {
        makeState();
        // Installed first, so it sees what the delegate lets through.
        QCoreApplication::instance()->installEventFilter(&letThrough);
        // Qt asks the filter installed last first, so the delegate has to be made after the
        // counter. Its callback only counts.
        delegate = std::make_unique<AppDelegate>(*QCoreApplication::instance(), state.get(), pause.pause(),
                                                 [this] { ++quitsAgain; });
    }

    void TearDown() override
    {
        delegate.reset();
        QCoreApplication::instance()->removeEventFilter(&letThrough);
    }

    static void requestQuit()
    {
        // sendEvent delivers before it returns, so the filters have already run when a test reads
        // the counts.
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    }

    QuitsLetThrough letThrough;
    int quitsAgain = 0;
    std::unique_ptr<AppDelegate> delegate;
};

TEST_F(AppDelegateTest, WithNothingMovingAQuitPassesAtOnceWithoutAnyCheck)
{
    requestQuit();
    EXPECT_EQ(letThrough.count, 1);
    processQueuedEvents();
    EXPECT_TRUE(pause.waiting().isEmpty());
    EXPECT_EQ(quitsAgain, 0);
}

TEST_F(AppDelegateTest, AQuitStopsTheScansAndMonitoringButWaitsForAMoveAndQuitsWithinOneCheckAfterIt)
{
    // Holding the scan keeps it running, so its stop token can be seen to change.
    appScan.hold();
    state->startOnAppear();
    std::optional<MovesInProgress::Token> move = state->moves().begin();

    requestQuit();
    EXPECT_EQ(letThrough.count, 0);
    EXPECT_TRUE(std::get<0>(appScan.arguments(0)).stop_requested());
    processQueuedEvents();
    EXPECT_EQ(pause.waiting(), QList<std::chrono::milliseconds>{100ms});
    pause.end(100ms);
    processQueuedEvents();
    EXPECT_EQ(pause.waiting(), QList<std::chrono::milliseconds>{100ms});
    EXPECT_EQ(quitsAgain, 0);

    // Ending the move does not quit by itself; the next check notices it, up to 100 ms later.
    move.reset();
    EXPECT_EQ(quitsAgain, 0);
    pause.end(100ms);
    processQueuedEvents();
    EXPECT_EQ(quitsAgain, 1);
    EXPECT_TRUE(pause.waiting().isEmpty());
    EXPECT_EQ(letThrough.count, 0);
}

TEST_F(AppDelegateTest, AMoveEndingBeforeTheFirstCheckQuitsWithoutAPause)
{
    std::optional<MovesInProgress::Token> move = state->moves().begin();
    requestQuit();
    // The first check is queued rather than made during the request, so it already finds nothing
    // moving.
    move.reset();
    processQueuedEvents();
    EXPECT_EQ(quitsAgain, 1);
    EXPECT_TRUE(pause.waiting().isEmpty());
}

TEST_F(AppDelegateTest, OverlappingMovesHoldTheQuitUntilBothEndAndLaterRequestsJoinTheCheck)
{
    std::optional<MovesInProgress::Token> putBack = state->moves().begin();
    std::optional<MovesInProgress::Token> helperRemoval = state->moves().begin();
    requestQuit();
    processQueuedEvents();

    putBack.reset();
    requestQuit();
    pause.end(100ms);
    processQueuedEvents();
    EXPECT_EQ(quitsAgain, 0);
    // One pause, not two: the second request started no check of its own.
    EXPECT_EQ(pause.waiting().size(), 1);

    helperRemoval.reset();
    pause.end(100ms);
    processQueuedEvents();
    EXPECT_EQ(quitsAgain, 1);
    EXPECT_EQ(letThrough.count, 0);

    // The quit asked again now passes.
    requestQuit();
    EXPECT_EQ(letThrough.count, 1);
}

TEST_F(AppDelegateTest, WithoutTheStateNothingCountsAsMoving)
{
    std::optional<MovesInProgress::Token> move = state->moves().begin();
    EXPECT_TRUE(delegate->mustWaitBeforeQuitting());
    move.reset();
    // The delegate outlives the state here and must notice that it is gone. The move ends first,
    // while the state that gave it out still exists.
    state.reset();
    EXPECT_FALSE(delegate->mustWaitBeforeQuitting());
    requestQuit();
    EXPECT_EQ(letThrough.count, 1);
}

} // namespace
} // namespace tovrel
