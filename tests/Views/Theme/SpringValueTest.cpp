/*
 * Checks SpringValue, a number that springs to its target in ticks: when it jumps, how it steps,
 * when it lands and what drives it. The tests first give it a place to start from, by a first
 * target or jumpTo, and the next target then sets it moving until isMoving turns false. Some step
 * it by hand with advance, which makes the numbers exact. Others let real time pass in the event
 * loop and watch valueChanged.
 */
#include "Views/Theme/SpringValue.h"
#include "Views/Theme/Motion.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace tovrel {
namespace {

constexpr qreal step = 0.016;

TEST(SpringValue, JumpsToItsFirstTargetAndWhileItDoesNotAnimate)
{
    SpringValue spring;
    spring.setTarget(0.4);
    EXPECT_EQ(spring.value(), 0.4);
    // Animating is off until asked for, so the second target is reached by a jump as well.
    spring.setTarget(0.7);
    EXPECT_EQ(spring.value(), 0.7);
    EXPECT_FALSE(spring.isMoving());

    spring.setAnimates(true);
    spring.setTarget(0.1);
    EXPECT_EQ(spring.value(), 0.7) << "it waits for its first tick";
    EXPECT_TRUE(spring.isMoving());
    spring.setAnimates(false);
    EXPECT_EQ(spring.value(), 0.1) << "a spring that stops animating lands at once";
    EXPECT_FALSE(spring.isMoving());
}

TEST(SpringValue, StepsAsSpringAnimationDoesAndLandsExactlyOnItsTarget)
{
    SpringValue spring;
    spring.setResponse(0.8);
    spring.setDampingFraction(0.85);
    // The first target only sets the starting place; the move that is measured begins with the
    // target of 1.
    spring.setTarget(0);
    spring.setAnimates(true);
    spring.setTarget(1);

    const SpringParameters parameters = springParameters(0.8, 0.85);
    qreal value = 0;
    qreal velocity = 0;
    for (int tick = 0; tick < 5; ++tick) {
        // A 33 ms tick takes two 16 ms steps and keeps the rest for the next one.
        spring.advance(0.033);
        // Each tick leaves 1 ms over, so 5 ms have gathered after the fifth, too little for a
        // third step. With many more ticks the count of two would no longer hold: the sixteenth
        // has 15 + 33 = 48 ms, which is three steps.
        for (int count = 0; count < 2; ++count) {
            velocity += parameters.spring * (1 - value) - parameters.damping * velocity;
            value += velocity * step;
        }
        EXPECT_NEAR(spring.value(), value, 1e-12) << tick;
    }
    // Far longer than this spring needs. The exact comparison shows that it is put on its target
    // and not left a hair away.
    spring.advance(5);
    EXPECT_EQ(spring.value(), 1);
    EXPECT_FALSE(spring.isMoving());
}

TEST(SpringValue, LandsOnceNeitherTheDistanceLeftNorTheNextTicksMoveCouldBeSeen)
{
    // The gauge needle's spring, a turn of 5°, a quarter of a degree too little to see.
    SpringValue spring;
    spring.setResponse(0.9);
    spring.setDampingFraction(0.65);
    spring.setEpsilon(0.25);
    spring.setTarget(-120);
    spring.setAnimates(true);
    spring.setTarget(-115);
    int ticks = 0;
    qreal beforeLanding = spring.value();
    // The limit makes a spring that never lands fail the checks below and not hang the test.
    while (spring.isMoving() && ticks < 100) {
        // Kept from before each tick, so after the loop it is the last value seen ahead of the
        // landing. It has to be within half a degree of -115, or the landing would show as a jump.
        beforeLanding = spring.value();
        spring.advance(0.033);
        ++ticks;
    }
    EXPECT_EQ(spring.value(), -115);
    EXPECT_LT(std::abs(beforeLanding - -115), 2 * 0.25) << "the last tick and the landing are not seen";
    // Waiting until its speed is below a quarter of a degree a second takes 32 ticks.
    EXPECT_LE(ticks, 15);
}

TEST(SpringValue, ANewTargetMidwayKeepsTheSpeedItHas)
{
    SpringValue spring;
    spring.setTarget(0);
    spring.setAnimates(true);
    spring.setTarget(1);
    spring.advance(0.1);
    const qreal midway = spring.value();
    // With the target placed right where the spring is, nothing pulls on it, and only the speed it
    // kept can carry it on in the next step.
    spring.setTarget(midway);
    spring.advance(step);
    EXPECT_GT(spring.value(), midway) << "it overshoots the new target instead of stopping dead";
}

// Stepped by its owner, a spring moves only when the owner steps it, never on the shared beat; jumpTo
// stands it somewhere to spring from.
TEST(SpringValue, SteppedByItsOwnerItMovesOnlyOnTheOwnersSteps)
{
    SpringValue spring;
    spring.setSteppedByOwner(true);
    spring.setAnimates(true);
    // Although animating is already on, jumpTo arrives at once and leaves nothing moving.
    spring.jumpTo(0);
    EXPECT_EQ(spring.value(), 0);
    EXPECT_FALSE(spring.isMoving());
    QSignalSpy changes(&spring, &SpringValue::valueChanged);
    spring.setTarget(1);
    EXPECT_TRUE(spring.isMoving());
    // Long enough for about four ticks of the shared beat, at twenty a second.
    QTest::qWait(200);
    EXPECT_TRUE(changes.isEmpty()) << "the shared beat left it alone";
    spring.advance(0.033);
    // The 33 ms hold two steps, but the change is told once for the whole call.
    EXPECT_EQ(changes.size(), 1);
    EXPECT_GT(spring.value(), 0);
    spring.advance(5);
    EXPECT_EQ(spring.value(), 1);
    EXPECT_FALSE(spring.isMoving());

    spring.jumpTo(0.25);
    EXPECT_EQ(spring.value(), 0.25);
    // The target moves along with the value, or the spring would set off back to 1.
    EXPECT_EQ(spring.target(), 0.25);
    EXPECT_FALSE(spring.isMoving());
}

TEST(SpringValue, ChangesAtMostTwentyTimesASecondUntilItRests)
{
    SpringValue spring;
    spring.setResponse(0.9);
    spring.setDampingFraction(0.65);
    spring.setEpsilon(0.1);
    spring.setTarget(-120);
    spring.setAnimates(true);
    QSignalSpy changes(&spring, &SpringValue::valueChanged);
    QElapsedTimer clock;
    // Started before the target is set, so the time covers every change counted. Over one second
    // the bound below allows 1000 / 45 + 1 = 23 changes.
    clock.start();
    spring.setTarget(30);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !spring.isMoving(); }, 5000));
    EXPECT_EQ(spring.value(), 30);
    // A timer may fire a little early; never twice within 45 ms.
    EXPECT_LE(changes.size(), clock.elapsed() / 45 + 1);
    EXPECT_GT(changes.size(), 10) << "it moves, not jumps";
}

TEST(SpringValue, SpringsMovingAtOnceChangeOnTheSameTicks)
{
    QElapsedTimer clock;
    clock.start();
    // Declared before the springs, so the lists outlive the connections that write to them.
    QList<qint64> firstChanges;
    QList<qint64> secondChanges;
    SpringValue first;
    SpringValue second;
    for (auto [spring, changes] : {std::pair{&first, &firstChanges}, std::pair{&second, &secondChanges}}) {
        spring->setTarget(0);
        spring->setAnimates(true);
        QObject::connect(spring, &SpringValue::valueChanged,
                         [&clock, changes = changes] { changes->append(clock.nsecsElapsed()); });
    }
    first.setTarget(1);
    // A shift well short of one tick: if each spring had a timer of its own, the second would run
    // about 15 ms beside the first and the match below would fail.
    QTest::qWait(15);
    second.setTarget(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first.isMoving() && !second.isMoving(); }, 5000));

    // Without enough changes the loop below would pass with little or nothing to check.
    ASSERT_GT(secondChanges.size(), 10);
    for (const qint64 change : std::as_const(secondChanges)) {
        // Two changes count as one tick when they are less than a million nanoseconds, one
        // millisecond, apart.
        const bool sharesATick =
            std::any_of(firstChanges.cbegin(), firstChanges.cend(),
                        [change](qint64 other) { return std::abs(change - other) < 1'000'000; });
        // The later spring may outlast the first by a tick or two.
        if (change < firstChanges.last()) {
            EXPECT_TRUE(sharesATick) << "a change " << (change - firstChanges.first()) / 1000 << " µs in";
        }
    }
}

} // namespace
} // namespace tovrel
