/*
 * Maps health severities to badge tones. A raw number is first checked against the enum, then
 * takes the same switch as a typed severity.
 */
#include "Views/Theme/BadgeTone.h"

namespace tovrel {

BadgeTone::Tone BadgeTone::forSeverity(HealthSeverity severity)
{
    switch (severity) {
    case HealthSeverity::healthy:
        return Healthy;
    case HealthSeverity::advisory:
        return Advisory;
    case HealthSeverity::warning:
        return Warning;
    case HealthSeverity::critical:
        return Critical;
    }
    // Reached only by a value outside the four cases.
    return Neutral;
}

BadgeTone::Tone BadgeTone::fromSeverity(int severityRawValue)
{
    const std::optional<HealthSeverity> severity = fromRawValue<HealthSeverity>(severityRawValue);
    return severity ? forSeverity(*severity) : Neutral;
}

} // namespace tovrel
