#include "Models/MemoryPressureLevel.h"

#include <array>

namespace tovrel {

namespace {

constexpr std::array<MemoryPressureLevel, 3> cases{MemoryPressureLevel::normal, MemoryPressureLevel::warning,
                                                   MemoryPressureLevel::critical};

} // namespace

QString rawValue(MemoryPressureLevel level)
{
    switch (level) {
    case MemoryPressureLevel::normal:
        return QStringLiteral("Normal");
    case MemoryPressureLevel::warning:
        return QStringLiteral("Warning");
    case MemoryPressureLevel::critical:
        return QStringLiteral("Critical");
    }
    return {};
}

template <> std::optional<MemoryPressureLevel> fromRawValue<MemoryPressureLevel>(QStringView rawValue)
{
    return caseWithRawValue(std::span<const MemoryPressureLevel>(cases), rawValue);
}

HealthSeverity severity(MemoryPressureLevel level)
{
    switch (level) {
    case MemoryPressureLevel::normal:
        return HealthSeverity::healthy;
    case MemoryPressureLevel::warning:
        return HealthSeverity::warning;
    case MemoryPressureLevel::critical:
        return HealthSeverity::critical;
    }
    return HealthSeverity::healthy;
}

} // namespace tovrel
