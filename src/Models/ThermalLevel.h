#pragma once

#include "Models/HealthSeverity.h"
#include "Models/RawValue.h"

#include <QString>

namespace tovrel {

// The machine's heat. The raw values are the display texts. The measured levels are declared in the
// order of their severity, so `<` compares heat; `unreadable` (no sensor could be read, so the heat is
// not known) comes before them and claims no heat at all.
enum class ThermalLevel {
    unreadable,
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
