#pragma once

#include "Models/DiagnosticCard.h"
#include "Models/LaunchAgentItem.h"
#include "Models/SystemTelemetrySnapshot.h"

#include <QList>

namespace tovrel::DiagnosticsAnalyzer {

// The findings for one sample and the current launch agents, most severe first; the single healthy
// finding when nothing applies. Pure: whether a process may be quit is answered by the process record.
QList<DiagnosticCard> analyze(const SystemTelemetrySnapshot &snapshot,
                              const QList<LaunchAgentItem> &launchAgents);

} // namespace tovrel::DiagnosticsAnalyzer
