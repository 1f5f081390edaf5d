/*
 * Checks that a spring given by response and damping fraction moves under SpringAnimation's
 * stepping like the ideal damped spring, and how Motion decides whether to reduce motion. For the
 * springs, two simulations boil a move from 0 to 1 down to its settling time and overshoot, which
 * then have to agree within tolerances. For Motion, each case passes in a reader that stands for
 * the desktop's setting and counts its calls, which shows whether the desktop was asked at all.
 */
#include "Views/Theme/Motion.h"

#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tovrel {
namespace {

struct NamedSpring
{
    const char *name;
    // Seconds one full swing would take without damping.
    double response;
    // Has to stay below 1, as idealCourse divides by the root of 1 minus its square.
    double dampingFraction;
};

// Every spring the screens name.
const NamedSpring namedSprings[] = {
    {"standard", 0.5, 0.86},    {"switch", 0.3, 0.8},         {"binPulse", 0.25, 0.5},
    {"speedNeedle", 0.9, 0.65}, {"glassPointer", 0.7, 0.8},   {"glassEntrance", 0.9, 0.72},
    {"tileEntrance", 0.5, 0.8}, {"processorList", 0.8, 0.85},
};

// Seconds in one step; the settling times from steppedCourse are multiples of it.
constexpr double step = 0.016;

struct Course
{
    double settleSeconds = 0; // from then on within 1 % of the distance
    double overshoot = 0;     // beyond the target, as a fraction of the distance
};

// A move from 0 to 1 as SpringAnimation steps it.
Course steppedCourse(const SpringParameters &parameters)
{
    double value = 0;
    double velocity = 0;
    Course course;
    for (int index = 1; index <= 1000; ++index) {
        // The order matters: the velocity is brought up to date first, and the value then moves by
        // the new one. Spring and damping act once per step, so the step's length enters only with
        // the value.
        velocity += parameters.spring * (1 - value) - parameters.damping * velocity;
        value += velocity * step;
        course.overshoot = std::max(course.overshoot, value - 1);
        if (std::abs(1 - value) > 0.01) {
            // Overwritten at each step still outside the band, so the last such step remains. A
            // spring that passes through the band and overshoots out of it is therefore not taken
            // as settled too early.
            course.settleSeconds = index * step;
        }
    }
    return course;
}

// The same move by the ideal spring, sampled finely.
Course idealCourse(double response, double dampingFraction)
{
    // A response of 0.5 gives 12.57 radians a second; with a damping fraction of 0.86 the damped
    // swing runs at about 6.41.
    const double omega = 2 * std::numbers::pi / response;
    const double damped = omega * std::sqrt(1 - dampingFraction * dampingFraction);
    const double ratio = dampingFraction / std::sqrt(1 - dampingFraction * dampingFraction);
    Course course;
    // Covers 4 seconds in steps of 10 µs. A spring that needs longer would have its settling time
    // cut off there.
    for (int index = 1; index <= 400'000; ++index) {
        const double time = index * 1e-5;
        const double value = 1 - std::exp(-dampingFraction * omega * time) *
                                     (std::cos(damped * time) + ratio * std::sin(damped * time));
        course.overshoot = std::max(course.overshoot, value - 1);
        if (std::abs(1 - value) > 0.01) {
            course.settleSeconds = time;
        }
    }
    return course;
}

TEST(Motion, EveryNamedSpringMovesLikeTheIdealSpring)
{
    for (const NamedSpring &named : namedSprings) {
        const Course stepped = steppedCourse(springParameters(named.response, named.dampingFraction));
        const Course ideal = idealCourse(named.response, named.dampingFraction);
        // Settling is seen at 16 ms steps only, and SpringAnimation starts at rest between two steps,
        // a hair off the ideal start.
        EXPECT_NEAR(stepped.settleSeconds, ideal.settleSeconds, 2 * step) << named.name;
        // With an ideal overshoot of 0.1, the stepped one has to lie above 0.08 and at most at
        // 0.1051.
        EXPECT_LE(stepped.overshoot, ideal.overshoot * 1.05 + 1e-4) << named.name;
        EXPECT_GT(stepped.overshoot, ideal.overshoot * 0.8) << named.name;
    }
}

TEST(Motion, SpringDampingStaysWithinWhatSpringAnimationAccepts)
{
    for (const NamedSpring &named : namedSprings) {
        const SpringParameters parameters = springParameters(named.response, named.dampingFraction);
        EXPECT_GT(parameters.spring, 0) << named.name;
        EXPECT_GT(parameters.damping, 0) << named.name;
        // Each step takes this share off the velocity: at 1 nothing of it would be left, and
        // beyond 1 it would turn round.
        EXPECT_LT(parameters.damping, 1) << named.name;
    }
}

struct ReduceMotionCase
{
    const char *name;
    QByteArray environment;
    // No value stands for a desktop without the setting, in which case motion is not reduced.
    std::optional<QByteArray> gsettings;
    bool reduce;
};

void PrintTo(const ReduceMotionCase &given, std::ostream *out)
{
    *out << given.name;
}

class ReduceMotion : public ::testing::TestWithParam<ReduceMotionCase>
{
};

TEST_P(ReduceMotion, FollowsTheVariableElseTheDesktop)
{
    const ReduceMotionCase &given = GetParam();
    int reads = 0;
    // The reader writes to the counter by reference, so the counter is declared before the Motion
    // object and outlives it.
    Motion motion(given.environment, [&reads, gsettings = given.gsettings] {
        ++reads;
        return gsettings;
    });
    QSignalSpy changes(&motion, &Motion::reduceChanged);
    if (reduceMotionOverride(given.environment)) {
        EXPECT_EQ(motion.reduce(), given.reduce);
        // Gives a read that was queued by mistake the chance to run before the count is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(reads, 0);
        return;
    }
    if (given.reduce) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return motion.reduce(); }));
        EXPECT_EQ(changes.size(), 1);
    } else {
        // No signal will come to wait for when nothing changes. The pool is emptied first and the
        // events it queued are handled second; the other way round, a result could arrive after
        // the checks.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        EXPECT_FALSE(motion.reduce());
        EXPECT_EQ(changes.size(), 0);
    }
    EXPECT_EQ(reads, 1);
}

// The desktop says whether animations are on, so its "false" means reduce. Of the variable's
// values here, "1" and "0" decide by themselves, while an empty or other one leaves it to the
// desktop.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReduceMotion,
    ::testing::Values(ReduceMotionCase{"VariableOnWinsOverAnimationsOn", "1", QByteArray("true\n"), true},
                      ReduceMotionCase{"VariableOffWinsOverAnimationsOff", "0", QByteArray("false\n"), false},
                      ReduceMotionCase{"AnimationsOff", "", QByteArray("false\n"), true},
                      ReduceMotionCase{"AnimationsOn", "", QByteArray("true\n"), false},
                      ReduceMotionCase{"NoDesktopSetting", "", std::nullopt, false},
                      ReduceMotionCase{"OtherVariableValueAsksTheDesktop", "yes", QByteArray("false\n"),
                                       true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace tovrel
