#pragma once

#include "Models/SystemTelemetrySnapshot.h"
#include "Views/Diagnostics/SpeedTopic.h"

#include <QString>

namespace tovrel::SpeedTexts {

// A percentage as a whole number, halves away from zero (44.5 gives 45).
qint64 wholePercent(double percent);

// The topic's headline and sentence for a sample, with the number of startup helpers listed.
QString headline(SpeedTopic topic, const SystemTelemetrySnapshot &snapshot, qsizetype helperCount);
QString sentence(SpeedTopic topic, const SystemTelemetrySnapshot &snapshot, qsizetype helperCount);

} // namespace tovrel::SpeedTexts
