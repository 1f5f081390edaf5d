/*
 * Turns raw processor and memory figures into the texts, bar lengths and colours shown for them.
 * The scale functions never return less than 100 or 1, so a division by their result cannot be one
 * by zero.
 */
#include "Views/Diagnostics/ActivityFigures.h"

#include "Models/FixedDecimal.h"
#include "Views/Theme/SystemStyle.h"

#include <algorithm>
#include <cmath>

namespace tovrel::ActivityFigures {

QString percent(double value)
{
    return fixedDecimal(value, 1) + QLatin1Char('%');
}

QString share(double value)
{
    return QLatin1Char('(') + percent(value) + QLatin1Char(')');
}

QString processCountPill(qint64 count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" proc") : QStringLiteral(" procs"));
}

double cpuScale(double leaderPercent)
{
    // std::max would return a NaN given as its first argument, because no comparison with NaN is
    // true. A leader at 250 gives 250, one at 40 gives 100.
    return std::isnan(leaderPercent) ? 100 : std::max(leaderPercent, 100.0);
}

double memoryScale(quint64 leaderBytes)
{
    return std::max(static_cast<double>(leaderBytes), 1.0);
}

double barFraction(double value, double scale)
{
    const double fraction = value / scale;
    // The NaN test comes first because std::clamp would pass NaN through. 50 on a scale of 200
    // gives 0.25, and a negative value gives 0.
    return std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0);
}

double memoryShare(quint64 bytes, quint64 physicalBytes)
{
    return static_cast<double>(bytes) / memoryScale(physicalBytes) * 100;
}

QColor processCPUColor(double percent, const DSColors &colors)
{
    if (percent >= 75) {
        return colors.critical;
    }
    if (percent >= 25) {
        return colors.advisory;
    }
    return SystemStyle::primaryLabel();
}

QColor boardCPUColor(double percent, const DSColors &colors)
{
    if (percent >= 75) {
        return colors.advisory;
    }
    return percent >= 30 ? colors.brandPrimary : colors.brandSecondary;
}

QColor boardMemoryColor(double sharePercent, double threshold, const DSColors &colors)
{
    return sharePercent >= threshold ? colors.brandPrimary : colors.brandSecondary;
}

} // namespace tovrel::ActivityFigures
