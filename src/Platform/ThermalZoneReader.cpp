#include "Platform/ThermalZoneReader.h"

#include "Platform/SmallFileReader.h"

#include <QDir>

#include <algorithm>
#include <optional>
#include <utility>

namespace tovrel {

namespace {

std::optional<qint64> parseNumber(const QByteArray &contents)
{
    bool ok = false;
    const qint64 value = contents.trimmed().toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

int stateOfTripType(const QByteArray &type)
{
    if (type == "critical") {
        return 3;
    }
    if (type == "passive" || type == "hot") {
        return 2;
    }
    return type == "active" ? 1 : 0;
}

std::optional<int> stateOfZone(const QString &zone)
{
    const std::optional<QByteArray> temperature = SmallFileReader::read(zone + QStringLiteral("/temp"));
    if (!temperature) {
        return std::nullopt;
    }
    QList<ThermalTripPoint> tripPoints;
    for (int index = 0;; ++index) {
        const QString prefix = zone + QStringLiteral("/trip_point_") + QString::number(index);
        std::optional<QByteArray> tripTemperature = SmallFileReader::read(prefix + QStringLiteral("_temp"));
        std::optional<QByteArray> type = SmallFileReader::read(prefix + QStringLiteral("_type"));
        if (!tripTemperature || !type) {
            break;
        }
        tripPoints.append({std::move(*tripTemperature), std::move(*type)});
    }
    return ThermalZoneReader::parseZoneState(*temperature, tripPoints);
}

} // namespace

ThermalZoneReader::ThermalZoneReader(QString sysRoot) : m_sysRoot(std::move(sysRoot)) {}

std::optional<int> ThermalZoneReader::thermalState() const
{
    const QDir folder(m_sysRoot + QStringLiteral("/class/thermal"));
    std::optional<int> state;
    for (const QString &name :
         folder.entryList({QStringLiteral("thermal_zone*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (const std::optional<int> zoneState = stateOfZone(folder.filePath(name))) {
            state = std::max(state.value_or(0), *zoneState);
        }
    }
    return state;
}

std::optional<int> ThermalZoneReader::parseZoneState(const QByteArray &temperature,
                                                     const QList<ThermalTripPoint> &tripPoints)
{
    const std::optional<qint64> zoneTemperature = parseNumber(temperature);
    if (!zoneTemperature) {
        return std::nullopt;
    }
    int state = 0;
    for (const ThermalTripPoint &tripPoint : tripPoints) {
        const std::optional<qint64> tripTemperature = parseNumber(tripPoint.temperature);
        if (!tripTemperature) {
            break;
        }
        // Firmware marks unused trip points with a temperature at or below zero; they are no limit.
        if (*tripTemperature > 0 && *zoneTemperature >= *tripTemperature) {
            state = std::max(state, stateOfTripType(tripPoint.type.trimmed()));
        }
    }
    return state;
}

} // namespace tovrel
