#pragma once

#include "Models/HealthSeverity.h"
#include "Models/RawValue.h"

#include <QString>

namespace tovrel {

// The system's memory pressure. The raw values are the display texts.
enum class MemoryPressureLevel {
    normal,
    warning,
    critical,
};

QString rawValue(MemoryPressureLevel level);
template <> std::optional<MemoryPressureLevel> fromRawValue<MemoryPressureLevel>(QStringView rawValue);

HealthSeverity severity(MemoryPressureLevel level);

} // namespace tovrel
