#include "Models/HealthSeverity.h"

#include <array>

namespace tovrel {

namespace {

constexpr std::array<HealthSeverity, 4> cases{HealthSeverity::healthy, HealthSeverity::advisory,
                                              HealthSeverity::warning, HealthSeverity::critical};

} // namespace

int rawValue(HealthSeverity severity)
{
    return static_cast<int>(severity);
}

template <> std::optional<HealthSeverity> fromRawValue<HealthSeverity>(int rawValue)
{
    return caseWithRawValue(std::span<const HealthSeverity>(cases), rawValue);
}

QString label(HealthSeverity severity)
{
    switch (severity) {
    case HealthSeverity::healthy:
        return QStringLiteral("Healthy");
    case HealthSeverity::advisory:
        return QStringLiteral("Advisory");
    case HealthSeverity::warning:
        return QStringLiteral("Warning");
    case HealthSeverity::critical:
        return QStringLiteral("Critical");
    }
    return {};
}

} // namespace tovrel
