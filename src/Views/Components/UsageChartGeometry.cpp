/*
 * Turns usage numbers into drawing positions for a segmented bar, a sparkline and the area under
 * it. The functions share no changing state, and the area is built from the line's own points, so
 * both follow the same edge for the same values and box.
 */
#include "Views/Components/UsageChartGeometry.h"

#include <algorithm>
#include <cmath>

namespace tovrel::UsageChartGeometry {

namespace {

constexpr double smallestDrawnFraction = 0.004;
constexpr double smallestDrawnWidth = 3;
constexpr double segmentGap = 2;
constexpr double smallestSparklineTop = 100;

} // namespace

double storedTotal(double total)
{
    return std::max(total, 1.0);
}

QList<BarSlot> barSlots(const QList<UsageSegment> &segments, double total, double barWidth)
{
    const double stored = storedTotal(total);
    QList<BarSlot> placed;
    double x = 0;
    for (qsizetype index = 0; index < segments.size(); ++index) {
        const double fraction = segments[index].value / stored;
        // A not-a-number fraction fails both comparisons.
        if (!(fraction >= 0 && fraction > smallestDrawnFraction)) {
            continue;
        }
        if (!placed.isEmpty()) {
            x += segmentGap;
        }
        // With a total of 200 and a bar 300 wide, a value of 50 gets 75. A value of 1 then starts
        // at 77, after the gap, and its 1.5 rounds to 2 and is raised to 3.
        const double width = std::max(std::round(fraction * barWidth), smallestDrawnWidth);
        placed.append({index, x, width});
        x += width;
    }
    return placed;
}

QList<QPointF> sparklinePoints(const QList<double> &values, double width, double height)
{
    if (values.size() < 2) {
        return {};
    }
    const double top = std::max(*std::max_element(values.begin(), values.end()), smallestSparklineTop);
    const double step = width / static_cast<double>(values.size() - 1);
    QList<QPointF> points;
    points.reserve(values.size());
    for (qsizetype index = 0; index < values.size(); ++index) {
        // y grows downwards, hence the subtraction: 50, 100, 0 in a 200 × 40 box gives (0, 20),
        // (100, 0), (200, 40).
        points.append({static_cast<double>(index) * step, height - values[index] / top * height});
    }
    return points;
}

QList<QPointF> sparklineArea(const QList<double> &values, double width, double height)
{
    QList<QPointF> points = sparklinePoints(values, width, height);
    if (points.isEmpty()) {
        return points;
    }
    // The outline runs from the bottom left along the line to the bottom right and back to its
    // start.
    points.prepend({0, height});
    points.append({points.last().x(), height});
    points.append({0, height});
    return points;
}

} // namespace tovrel::UsageChartGeometry
