/*
 * Checks the arithmetic behind the glass object against fixed numbers, without a scene or a
 * window. The rules are called as plain functions of their arguments, so each test lists inputs
 * with the angle, point, scale or flag they must give. The orbit clock holds state: its first step
 * only sets the moment that later steps are measured from, so the clock tests begin with such a
 * step. They pass the time in directly or through a fake time source.
 */
#include "Views/Glass/GlassObjectRules.h"
#include "Views/Assets.h"
#include "Views/Glass/GlassKind.h"
#include "Views/Glass/OrbitClock.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tovrel {
namespace {

using Rules = GlassObjectRules;

TEST(GlassKind, RawValuesRoundTripAndEveryKindHasItsPicture)
{
    const QStringList images{"Glass/home-base", "Glass/junk-base", "Glass/system-data",
                             "Glass/apps",      "Glass/files",     "Glass/speed-base",
                             "Glass/memory",    "Glass/thermal",   "Glass/launch-agents"};
    // An assertion, since the loop uses one index for both lists; the images must stand in the
    // order of the enum's cases.
    ASSERT_EQ(allCases<GlassKind>().size(), images.size());
    for (qsizetype index = 0; index < images.size(); ++index) {
        const GlassKind kind = allCases<GlassKind>()[index];
        EXPECT_EQ(fromRawValue<GlassKind>(rawValue(kind)), kind);
        EXPECT_EQ(image(kind), images[index]);
        EXPECT_EQ(Rules::image(rawValue(kind)), images[index]);
        // The leading colon makes this a Qt resource path, so a picture left out of the resources
        // fails here.
        EXPECT_TRUE(QFile::exists(QStringLiteral(":") + Assets().url(image(kind)).path()))
            << image(kind).toStdString();
    }
    EXPECT_EQ(fromRawValue<GlassKind>(u"Home"), std::nullopt);
    EXPECT_EQ(Rules::image(QStringLiteral("kitchen")), QString());
}

TEST(GlassObjectRules, NeedleRestsLeftUpTo15PercentThenFollowsTheLoadUpTo11Twelfths)
{
    // Between its stops the angle is -135 + 180 * load: 0.25 gives -90 and 0.5 gives -45. The
    // stops are met at loads of 15/180 and 11/12. NaN compares false with everything, yet must end
    // at the left stop.
    const struct
    {
        qreal needle;
        qreal angle;
    } cases[] = {{0, -120}, {0.05, -120}, {15.0 / 180, -120}, {0.5, -45}, {11.0 / 12, 30},
                 {1, 30},   {-0.2, -120}, {NAN, -120},        {0.25, -90}};
    for (const auto &each : cases) {
        EXPECT_NEAR(Rules::needleAngle(each.needle), each.angle, 1e-9) << each.needle;
    }
}

TEST(GlassObjectRules, BeadCirclesTheHouseOnTheTiltedOrbitBehindAtSineZero)
{
    // The right end of the orbit rises by 23°; a quarter turn later the bead is at the front.
    const QPointF right = Rules::beadCentre(0);
    // 0.9205 and 0.3907 are the cosine and sine of 23° to four places. The tolerance holds the
    // rules to these rounded factors: the exact cosine would move x by about 2e-6.
    EXPECT_NEAR(right.x(), 0.5 + 0.9205 * 0.4186, 1e-9);
    EXPECT_NEAR(right.y(), 0.4571 - 0.3907 * 0.4186, 1e-9);
    const QPointF front = Rules::beadCentre(std::numbers::pi / 2);
    EXPECT_NEAR(front.x(), 0.5 + 0.3907 * 0.0714, 1e-9);
    EXPECT_NEAR(front.y(), 0.4571 + 0.9205 * 0.0714, 1e-9);
    EXPECT_FALSE(Rules::isBeadInFront(0));
    EXPECT_TRUE(Rules::isBeadInFront(std::numbers::pi / 2));
    EXPECT_FALSE(Rules::isBeadInFront(3 * std::numbers::pi / 2));
    EXPECT_NEAR(Rules::beadScale(std::numbers::pi / 2), 1.03, 1e-9);
    EXPECT_NEAR(Rules::beadScale(3 * std::numbers::pi / 2), 0.77, 1e-9);
}

TEST(GlassObjectRules, TiltsFollowThePointerSwingInFromMinus34AndVanishUnderReduceMotion)
{
    EXPECT_NEAR(Rules::tiltX(0.45, false), 0, 1e-9);
    EXPECT_NEAR(Rules::tiltX(0, false), 6.75, 1e-9);
    EXPECT_NEAR(Rules::tiltY(1, 1, false), 12, 1e-9);
    EXPECT_NEAR(Rules::tiltY(1, 0, false), -34, 1e-9);
    // The second argument is the progress of the entrance. Half way in, with the pointer at the
    // middle, where the final tilt is 0, half of the -34 is left.
    EXPECT_NEAR(Rules::tiltY(0.5, 0.5, false), -17, 1e-9);
    EXPECT_EQ(Rules::tiltX(0, true), 0);
    EXPECT_EQ(Rules::tiltY(1, 0, true), 0);
    EXPECT_EQ(Rules::lightCentre(0, 0), QPointF(0.5, 0.34));
    const QPointF tilted = Rules::lightCentre(10, -10);
    EXPECT_NEAR(tilted.x(), 0.24, 1e-9);
    EXPECT_NEAR(tilted.y(), 0.04, 1e-9);
}

TEST(GlassObjectRules, ModelTurnsAboutItsCentreSoTheEdgeTowardsThePointerRecedes)
{
    const qreal side = 400;
    const QPointF centre(200, 200);
    for (const QPointF corner : {QPointF(0, 0), QPointF(400, 400), centre}) {
        EXPECT_EQ(Rules::modelTransform(0, 0, side).map(corner), corner);
    }
    // Facing right: the right edge shrinks towards the centre line, the left edge grows.
    const QMatrix4x4 right = Rules::modelTransform(0, 12, side);
    // QMatrix4x4 stores floats, hence a wider tolerance than for the qreal rules.
    EXPECT_NEAR(right.map(centre).x(), 200, 1e-3);
    const qreal rightEdgeHeight = right.map(QPointF(400, 400)).y() - right.map(QPointF(400, 0)).y();
    const qreal leftEdgeHeight = right.map(QPointF(0, 400)).y() - right.map(QPointF(0, 0)).y();
    EXPECT_LT(rightEdgeHeight, 400);
    EXPECT_GT(leftEdgeHeight, 400);
    // Facing up: the top edge is the narrower one.
    const QMatrix4x4 up = Rules::modelTransform(6, 0, side);
    const qreal topWidth = up.map(QPointF(400, 0)).x() - up.map(QPointF(0, 0)).x();
    const qreal bottomWidth = up.map(QPointF(400, 400)).x() - up.map(QPointF(0, 400)).x();
    EXPECT_LT(topWidth, bottomWidth);
    // Flattened: nothing keeps a depth for the renderer to clip.
    EXPECT_EQ(right.row(2), QVector4D(0, 0, 0, 0));
}

TEST(GlassObjectRules, FramesPauseUnderReduceMotionOrWhenIdleInAnInactiveWindowOrAtRest)
{
    // The rows follow reduce || (!busy && (!active || resting)): being busy outweighs an inactive
    // window and a resting pointer, but not reduced motion.
    const struct
    {
        bool reduce, busy, active, resting, paused;
    } cases[] = {
        {false, false, true, false, false}, {true, false, true, false, true},
        {true, true, true, false, true},    {false, false, false, false, true},
        {false, false, true, true, true},   {false, true, false, true, false},
    };
    for (const auto &each : cases) {
        EXPECT_EQ(Rules::isPaused(each.reduce, each.busy, each.active, each.resting), each.paused)
            << each.reduce << each.busy << each.active << each.resting;
    }
    EXPECT_DOUBLE_EQ(Rules::frameInterval(true), 1.0 / 60);
    EXPECT_DOUBLE_EQ(Rules::frameInterval(false), 1.0 / 30);
}

TEST(GlassObjectRules, HaloBreathesOnlyWhileBusy)
{
    EXPECT_EQ(Rules::haloScale(1, false), 1.3);
    EXPECT_NEAR(Rules::haloScale(std::numbers::pi / 8, true), 1.37, 1e-9);
}

TEST(OrbitClock, FirstStepMovesNothingAndALongPauseResumesWithAtMostOneTwentieth)
{
    OrbitClock clock([] { return 0.0; });
    clock.advance(100, 0.55);
    EXPECT_EQ(clock.time(), 0);
    EXPECT_DOUBLE_EQ(clock.angle(), 0.7);
    EXPECT_DOUBLE_EQ(clock.speed(), 0.55);

    clock.advance(110, 5.4);
    EXPECT_DOUBLE_EQ(clock.time(), 0.05);
    const qreal speed = 0.55 + (5.4 - 0.55) * 0.15;
    EXPECT_DOUBLE_EQ(clock.speed(), speed);
    // The speed changes first and the angle moves with the new one: 0.55 + 4.85 * 0.15 = 1.2775,
    // so the angle becomes 0.7 + 0.05 * 1.2775 = 0.763875.
    EXPECT_DOUBLE_EQ(clock.angle(), 0.7 + 0.05 * speed);

    clock.advance(105, 5.4); // back in time
    EXPECT_DOUBLE_EQ(clock.time(), 0.05);
}

TEST(OrbitClock, SpeedClosesFifteenPercentOfTheGapPerTwentiethAndFivePerSixtieth)
{
    // In both pairs the share is three times the step, so the orbit gathers speed at nearly the
    // same rate at either frame interval.
    for (const auto &[step, share] : {std::pair{0.05, 0.15}, std::pair{1.0 / 60, 0.05}}) {
        OrbitClock clock([] { return 0.0; });
        clock.advance(0, 5.4);
        clock.advance(step, 5.4);
        EXPECT_NEAR((clock.speed() - 0.55) / (5.4 - 0.55), share, 1e-12) << step;
    }
}

TEST(OrbitClock, AngleWrapsIntoOneTurn)
{
    OrbitClock clock([] { return 0.0; });
    clock.advance(0, 0.55);
    // 100 s at close to 5.4 rad/s make about 85 turns, so the wrap is crossed many times.
    for (int step = 1; step <= 2000; ++step) {
        clock.advance(step * 0.05, 5.4);
        ASSERT_GE(clock.angle(), 0);
        ASSERT_LT(clock.angle(), 2 * std::numbers::pi);
    }
}

// An object shown again starts as a new one would: at the start, and with a first step that moves nothing
// however long it was hidden.
TEST(OrbitClock, ARestartGoesBackToTheStartAndItsFirstStepMovesNothing)
{
    OrbitClock clock([] { return 0.0; });
    clock.advance(0, 5.4);
    clock.advance(0.05, 5.4);
    ASSERT_GT(clock.time(), 0);
    clock.restart();
    EXPECT_EQ(clock.time(), 0);
    EXPECT_DOUBLE_EQ(clock.angle(), 0.7);
    EXPECT_DOUBLE_EQ(clock.speed(), 0.55);

    // Nearly 60 s after the last step, yet it only sets the new starting moment; the next step
    // counts 0.02 s from here.
    clock.advance(60, 5.4);
    EXPECT_EQ(clock.time(), 0);
    EXPECT_DOUBLE_EQ(clock.angle(), 0.7);
    clock.advance(60.02, 0.55);
    EXPECT_NEAR(clock.time(), 0.02, 1e-9);
}

TEST(OrbitClock, AFrameStepsOnlyWhenNineTenthsOfTheShortestIntervalHavePassed)
{
    qreal now = 0;
    OrbitClock clock([&now] { return now; });
    clock.frame(false); // the first frame only starts the clock
    // Just over the busy threshold of 0.015 s and well under the idle one of 0.03 s.
    now = 0.9 / 60 + 1e-6;
    clock.frame(false);
    EXPECT_EQ(clock.time(), 0) << "idle frames are 1/30 s apart";
    // This passes only because the refused idle frame left the last step's moment alone; had it
    // moved, no time would have passed.
    clock.frame(true);
    EXPECT_NEAR(clock.time(), now, 1e-12) << "busy frames are 1/60 s apart";
    now += 0.9 / 30 - 1e-6;
    clock.frame(false);
    EXPECT_NEAR(clock.time(), 0.9 / 60 + 1e-6, 1e-12);
    // Now 0.030001 s after the last step. The whole stretch is counted, so the time of a refused
    // frame is delayed, not lost.
    now += 2e-6;
    clock.frame(false);
    EXPECT_NEAR(clock.time(), now, 1e-12);
}

} // namespace
} // namespace tovrel
