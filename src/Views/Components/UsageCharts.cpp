/*
 * Carries the chart calculations over to QML. UsageChartGeometry does the arithmetic; the bar's
 * segments and slots are converted on the way in and out, while the sparkline's values and points
 * pass through as they are.
 */
#include "Views/Components/UsageCharts.h"

#include "Views/Components/UsageChartGeometry.h"

namespace tovrel {

UsageSegment UsageCharts::segment(const QString &label, double value, const QColor &color)
{
    // The id is new at each call, so two segments with equal label, value and colour still compare
    // unequal.
    return {QUuid::createUuid(), label, value, color};
}

double UsageCharts::storedTotal(double total)
{
    return UsageChartGeometry::storedTotal(total);
}

QVariantList UsageCharts::barSlots(const QVariantList &segments, double total, double barWidth)
{
    QList<UsageSegment> typed;
    typed.reserve(segments.size());
    for (const QVariant &segment : segments) {
        // An element that cannot be converted becomes a default segment of value 0: it is not
        // drawn but keeps its place, so segmentIndex still matches the caller's list.
        typed.append(segment.value<UsageSegment>());
    }
    QVariantList placed;
    for (const UsageChartGeometry::BarSlot &slot : UsageChartGeometry::barSlots(typed, total, barWidth)) {
        placed.append(QVariantMap{{QStringLiteral("segmentIndex"), slot.segmentIndex},
                                  {QStringLiteral("x"), slot.x},
                                  {QStringLiteral("width"), slot.width}});
    }
    return placed;
}

QList<QPointF> UsageCharts::sparklinePoints(const QList<double> &values, double width, double height)
{
    return UsageChartGeometry::sparklinePoints(values, width, height);
}

QList<QPointF> UsageCharts::sparklineArea(const QList<double> &values, double width, double height)
{
    return UsageChartGeometry::sparklineArea(values, width, height);
}

} // namespace tovrel
