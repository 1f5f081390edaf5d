#pragma once

#include "Models/HealthSeverity.h"
#include "Models/RawValue.h"

#include <QString>

namespace tovrel {

// The machine's heat. The raw values are the display texts. Declared in the order of their severity,
// so `<` compares heat.
enum class ThermalLevel {
    nominal,
    fair,
    serious,
    critical,
};

QString rawValue(ThermalLevel level);
QString shortLabel(ThermalLevel level);
HealthSeverity severity(ThermalLevel level);
QString explanation(ThermalLevel level);

// From the platform's thermal state 0 to 3; any other value counts as nominal.
ThermalLevel thermalLevelFromThermalState(int thermalState);

} // namespace tovrel
