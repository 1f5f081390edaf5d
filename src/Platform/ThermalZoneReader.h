#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace tovrel {

// The contents of one trip point's "_temp" and "_type" files.
struct ThermalTripPoint
{
    QByteArray temperature;
    QByteArray type;
};

// The machine's heat as a thermal state (0 nominal, 1 fair, 2 serious, 3 critical), judged from the
// kernel's thermal zones below an injectable sys root ("class/thermal/thermal_zoneN").
class ThermalZoneReader
{
public:
    explicit ThermalZoneReader(QString sysRoot = QStringLiteral("/sys"));

    // The highest state over all zones: a zone at or above an "active" trip point (the fans run) is
    // fair, at or above a "passive" or "hot" one (the kernel slows the processor) serious, at or above
    // a "critical" one critical. None when no zone's temperature can be read: nothing was measured.
    std::optional<int> thermalState() const;

    // The state of one zone from the contents of its "temp" file and of its trip points in order; the
    // trip points end at the first whose temperature is not a number. None when the temperature is not
    // a number.
    static std::optional<int> parseZoneState(const QByteArray &temperature,
                                             const QList<ThermalTripPoint> &tripPoints);

private:
    QString m_sysRoot;
};

} // namespace tovrel
