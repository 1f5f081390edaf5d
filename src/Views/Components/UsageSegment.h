#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// One coloured part of a SegmentedUsageBar and its legend entry; `value` is in the bar total's unit.
struct UsageSegment
{
    Q_GADGET
    QML_VALUE_TYPE(usageSegment)
    Q_PROPERTY(QUuid id MEMBER id)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(double value MEMBER value)
    Q_PROPERTY(QColor color MEMBER color)

public:
    QUuid id;
    QString label;
    double value = 0;
    QColor color;

    bool operator==(const UsageSegment &) const = default;
};

} // namespace tovrel
