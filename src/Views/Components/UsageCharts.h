#pragma once

#include "Views/Components/UsageSegment.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// What the chart views ask of UsageChartGeometry, and segments made with a fresh identity.
class UsageCharts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static tovrel::UsageSegment segment(const QString &label, double value, const QColor &color);
    Q_INVOKABLE static double storedTotal(double total);
    // Each drawn segment as {segmentIndex, x, width}.
    Q_INVOKABLE static QVariantList barSlots(const QVariantList &segments, double total, double barWidth);
    Q_INVOKABLE static QList<QPointF> sparklinePoints(const QList<double> &values, double width,
                                                      double height);
    Q_INVOKABLE static QList<QPointF> sparklineArea(const QList<double> &values, double width, double height);
};

} // namespace tovrel
