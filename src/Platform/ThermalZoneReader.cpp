#include "Platform/ThermalZoneReader.h"

#include "Platform/SmallFileReader.h"

#include <QDir>

#include <algorithm>
#include <optional>
#include <utility>

namespace tovrel {

namespace {

std::optional<qint64> readNumber(const QString &path)
{
    const std::optional<QByteArray> contents = SmallFileReader::read(path);
    if (!contents) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 value = contents->trimmed().toLongLong(&ok);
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

int stateOfZone(const QString &zone)
{
    const std::optional<qint64> temperature = readNumber(zone + QStringLiteral("/temp"));
    if (!temperature) {
        return 0;
    }
    int state = 0;
    for (int index = 0;; ++index) {
        const QString prefix = zone + QStringLiteral("/trip_point_") + QString::number(index);
        const std::optional<qint64> tripTemperature = readNumber(prefix + QStringLiteral("_temp"));
        const std::optional<QByteArray> type = SmallFileReader::read(prefix + QStringLiteral("_type"));
        if (!tripTemperature || !type) {
            break;
        }
        // Firmware marks unused trip points with a temperature at or below zero; they are no limit.
        if (*tripTemperature > 0 && *temperature >= *tripTemperature) {
            state = std::max(state, stateOfTripType(type->trimmed()));
        }
    }
    return state;
}

} // namespace

ThermalZoneReader::ThermalZoneReader(QString sysRoot) : m_sysRoot(std::move(sysRoot)) {}

int ThermalZoneReader::thermalState() const
{
    const QDir folder(m_sysRoot + QStringLiteral("/class/thermal"));
    int state = 0;
    for (const QString &name :
         folder.entryList({QStringLiteral("thermal_zone*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        state = std::max(state, stateOfZone(folder.filePath(name)));
    }
    return state;
}

} // namespace tovrel
