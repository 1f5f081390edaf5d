#pragma once

#include "Views/Components/UsageSegment.h"

#include <QList>
#include <QPointF>

namespace tovrel::UsageChartGeometry {

// The total a bar stands for: never below 1, so a bar of nothing is not a division by zero.
double storedTotal(double total);

// Where one segment of a bar is drawn.
struct BarSlot
{
    qsizetype segmentIndex = 0;
    double x = 0;
    double width = 0;

    bool operator==(const BarSlot &) const = default;
};

// The drawn segments of a bar `barWidth` wide, left to right, 2 apart: a segment of more than 0.4 % of
// the total takes its share of the width, at least 3; smaller, negative or not-a-number segments are
// not drawn and take no gap. Widths are whole points, so a share that moves by less than half a point
// leaves the bar as it was. Slots may run past the bar's end; the bar clips them.
QList<BarSlot> barSlots(const QList<UsageSegment> &segments, double total, double barWidth);

// The line through a series drawn in a width × height box, oldest at the left: a scale from 0 to the
// largest value but at least 100; empty for fewer than two values.
QList<QPointF> sparklinePoints(const QList<double> &values, double width, double height);

// The line's points closed down to the bottom edge at both ends, for the area under it.
QList<QPointF> sparklineArea(const QList<double> &values, double width, double height);

} // namespace tovrel::UsageChartGeometry
