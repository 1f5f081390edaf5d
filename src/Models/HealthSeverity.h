#pragma once

#include "Models/RawValue.h"

#include <QString>

namespace tovrel {

// How serious a finding is. Ordered by the raw value, so `<` compares seriousness.
enum class HealthSeverity {
    healthy = 0,
    advisory = 1,
    warning = 2,
    critical = 3,
};

int rawValue(HealthSeverity severity);
template <> std::optional<HealthSeverity> fromRawValue<HealthSeverity>(int rawValue);

QString label(HealthSeverity severity);

} // namespace tovrel
