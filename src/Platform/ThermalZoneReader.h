#pragma once

#include <QString>

namespace tovrel {

// The machine's heat as a thermal state (0 nominal, 1 fair, 2 serious, 3 critical), judged from the
// kernel's thermal zones below an injectable sys root ("class/thermal/thermal_zoneN").
class ThermalZoneReader
{
public:
    explicit ThermalZoneReader(QString sysRoot = QStringLiteral("/sys"));

    // The highest state over all zones: a zone at or above an "active" trip point (the fans run) is
    // fair, at or above a "passive" or "hot" one (the kernel slows the processor) serious, at or above
    // a "critical" one critical. Without readable zones: nominal.
    int thermalState() const;

private:
    QString m_sysRoot;
};

} // namespace tovrel
