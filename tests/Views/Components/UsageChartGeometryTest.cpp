/*
 * Checks the arithmetic behind a usage bar and a sparkline without drawing either. `barSlots`
 * turns segment values, a total and a width into placed slots, and `sparklinePoints` and
 * `sparklineArea` turn a series into points whose y grows downwards. Expected values are written
 * out as exact numbers, so a change of rounding, gap or scale shows up here.
 */
#include "Views/Components/UsageChartGeometry.h"

#include <gtest/gtest.h>

#include <limits>

namespace tovrel {
namespace {

using UsageChartGeometry::BarSlot;

// The ids are new on each call, which does no harm: a slot refers to its segment by its index in
// this list.
QList<UsageSegment> segmentsOf(std::initializer_list<double> values)
{
    QList<UsageSegment> segments;
    for (const double value : values) {
        segments.append({QUuid::createUuid(), QStringLiteral("part"), value, Qt::blue});
    }
    return segments;
}

TEST(UsageChartGeometry, TotalBelowOneIsStoredAsOne)
{
    EXPECT_EQ(UsageChartGeometry::storedTotal(0), 1);
    EXPECT_EQ(UsageChartGeometry::storedTotal(-5), 1);
    EXPECT_EQ(UsageChartGeometry::storedTotal(0.5), 1);
    EXPECT_EQ(UsageChartGeometry::storedTotal(8e9), 8e9);
    // A bar of nothing draws a segment against the total of one, not a division by zero.
    EXPECT_EQ(UsageChartGeometry::barSlots(segmentsOf({0.5}), 0, 100), (QList<BarSlot>{{0, 0, 50}}));
}

TEST(UsageChartGeometry, SegmentsTakeTheirShareLeftToRightTwoApart)
{
    // 40 of 100 on a width of 400 is 160. The next slot starts at 160 + 2 = 162 and is 100 wide,
    // and the third starts at 262 + 2 = 264.
    EXPECT_EQ(UsageChartGeometry::barSlots(segmentsOf({40, 25, 10}), 100, 400),
              (QList<BarSlot>{{0, 0, 160}, {1, 162, 100}, {2, 264, 40}}));
}

TEST(UsageChartGeometry, SlotsAreWholePointsSoAShareMovingLessThanHalfAPointMovesNothing)
{
    const QList<BarSlot> placed = UsageChartGeometry::barSlots(segmentsOf({40, 25, 10}), 100, 400.6);
    EXPECT_EQ(placed, (QList<BarSlot>{{0, 0, 160}, {1, 162, 100}, {2, 264, 40}}));
    // 40.05 % of 400.6 is about 160.44 and 40 % is 160.24; both round to 160, so no slot moves.
    EXPECT_EQ(UsageChartGeometry::barSlots(segmentsOf({40.05, 25, 10}), 100, 400.6), placed);
}

TEST(UsageChartGeometry, TinyNegativeAndNotANumberSegmentsAreNotDrawnAndTakeNoGap)
{
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    // Slots keep the index from the input, hence 1 and 5 with the dropped segments between them.
    // The second starts at 100 + 2 = 102, one gap and not four.
    EXPECT_EQ(UsageChartGeometry::barSlots(segmentsOf({0.4, 50, -3, notANumber, 0, 30}), 100, 200),
              (QList<BarSlot>{{1, 0, 100}, {5, 102, 60}}));
}

TEST(UsageChartGeometry, SegmentJustAboveTheThresholdIsThreeWide)
{
    // 0.41 % of 500 is 2.05, which would round to 2; a segment that is drawn gets at least 3.
    EXPECT_EQ(UsageChartGeometry::barSlots(segmentsOf({0.41}), 100, 500), (QList<BarSlot>{{0, 0, 3}}));
}

TEST(UsageChartGeometry, SegmentsBeyondTheTotalRunPastTheBarForItToClip)
{
    const QList<BarSlot> placed = UsageChartGeometry::barSlots(segmentsOf({80, 60}), 100, 100);
    ASSERT_EQ(placed.size(), 2);
    // The second slot starts at 80 + 2 = 82 and ends at 142. The widths are not scaled down to fit
    // the bar.
    EXPECT_GT(placed[1].x + placed[1].width, 100);
}

TEST(UsageChartGeometry, SparklineNeedsTwoValues)
{
    EXPECT_TRUE(UsageChartGeometry::sparklinePoints({}, 100, 40).isEmpty());
    EXPECT_TRUE(UsageChartGeometry::sparklinePoints({50}, 100, 40).isEmpty());
    EXPECT_TRUE(UsageChartGeometry::sparklineArea({50}, 100, 40).isEmpty());
    // 50 on a scale of 100 lies halfway up, so y is 20 of 40.
    EXPECT_EQ(UsageChartGeometry::sparklinePoints({50, 50}, 100, 40), (QList<QPointF>{{0, 20}, {100, 20}}));
}

TEST(UsageChartGeometry, SparklineScaleIsAtLeastAHundred)
{
    // A peak of 40 leaves the upper 60 % empty; a peak of 250 touches the top.
    EXPECT_EQ(UsageChartGeometry::sparklinePoints({0, 40, 20}, 100, 50),
              (QList<QPointF>{{0, 50}, {50, 30}, {100, 40}}));
    // The scale grows to the peak, so 125 of 250 lies at 50 - 25 = 25.
    EXPECT_EQ(UsageChartGeometry::sparklinePoints({250, 125, 0}, 100, 50),
              (QList<QPointF>{{0, 0}, {50, 25}, {100, 50}}));
}

TEST(UsageChartGeometry, SparklineAreaClosesDownToTheBottomEdge)
{
    // The area starts at the bottom left, follows the curve, drops to the bottom right and returns
    // to its start. With values of zero the curve lies on the bottom edge, so the corners appear
    // twice.
    EXPECT_EQ(UsageChartGeometry::sparklineArea({0, 0, 0}, 80, 30),
              (QList<QPointF>{{0, 30}, {0, 30}, {40, 30}, {80, 30}, {80, 30}, {0, 30}}));
    EXPECT_EQ(UsageChartGeometry::sparklineArea({100, 50}, 80, 30),
              (QList<QPointF>{{0, 30}, {0, 0}, {80, 15}, {80, 30}, {0, 30}}));
}

} // namespace
} // namespace tovrel
