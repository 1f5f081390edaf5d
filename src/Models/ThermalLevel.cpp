#include "Models/ThermalLevel.h"

namespace tovrel {

QString rawValue(ThermalLevel level)
{
    switch (level) {
    case ThermalLevel::unreadable:
        return QStringLiteral("Unknown");
    case ThermalLevel::nominal:
        return QStringLiteral("Nominal");
    case ThermalLevel::fair:
        return QStringLiteral("Warm");
    case ThermalLevel::serious:
        return QStringLiteral("Hot (Throttling Risk)");
    case ThermalLevel::critical:
        return QStringLiteral("Critical Overheating");
    }
    return {};
}

QString shortLabel(ThermalLevel level)
{
    switch (level) {
    case ThermalLevel::unreadable:
        return QStringLiteral("Unknown");
    case ThermalLevel::nominal:
        return QStringLiteral("Nominal");
    case ThermalLevel::fair:
        return QStringLiteral("Fair");
    case ThermalLevel::serious:
        return QStringLiteral("Serious");
    case ThermalLevel::critical:
        return QStringLiteral("Critical");
    }
    return {};
}

HealthSeverity severity(ThermalLevel level)
{
    switch (level) {
    case ThermalLevel::unreadable: // nothing to warn of
    case ThermalLevel::nominal:
        return HealthSeverity::healthy;
    case ThermalLevel::fair:
        return HealthSeverity::advisory;
    case ThermalLevel::serious:
        return HealthSeverity::warning;
    case ThermalLevel::critical:
        return HealthSeverity::critical;
    }
    return HealthSeverity::healthy;
}

QString explanation(ThermalLevel level)
{
    switch (level) {
    case ThermalLevel::unreadable:
        return QStringLiteral("This computer has no heat sensor that can be read.");
    case ThermalLevel::nominal:
        return QStringLiteral(
            "Mac thermals are normal. Fans and performance are operating within normal limits.");
    case ThermalLevel::fair:
        return QStringLiteral(
            "CPU/GPU are slightly warm under workload. Normal during builds, video calls, or indexing.");
    case ThermalLevel::serious:
        return QStringLiteral(
            "Mac is running hot. macOS may raise fan speed or throttle CPU performance to cool down.");
    case ThermalLevel::critical:
        return QStringLiteral(
            "Critical temperature detected. macOS is aggressively throttling performance via "
            "kernel_task to protect hardware.");
    }
    return {};
}

ThermalLevel thermalLevelFromThermalState(int thermalState)
{
    switch (thermalState) {
    case 1:
        return ThermalLevel::fair;
    case 2:
        return ThermalLevel::serious;
    case 3:
        return ThermalLevel::critical;
    default:
        return ThermalLevel::nominal;
    }
}

} // namespace tovrel
