#pragma once

#include "Models/LaunchAgentItem.h"
#include "Services/System/LaunchAgentService.h"
#include "Services/System/ProcessMonitorService.h"
#include "ViewModels/Seam.h"
#include "ViewModels/SystemMetricsSeams.h"

#include <QList>
#include <QString>

#include <functional>

namespace tovrel {

// The services of the diagnostics view model, as it reaches them.
struct DiagnosticsSeams
{
    SystemMetricsSeams metrics;
    Seam<ProcessMonitorService::Sample> fetchProcessesAndGroups;
    Seam<QList<LaunchAgentItem>> fetchLaunchAgents;
    Seam<LaunchAgentRemovalResult, LaunchAgentItem> unloadAndTrashUserAgent;
    // Quitting asks the system at once, on the main thread (ProcessMonitorService's checks).
    std::function<bool(qint32 pid, quint64 startTicks, bool force)> terminateProcess;
    std::function<qint64(const QList<qint32> &pids, const QList<quint64> &startTicks, bool force)>
        terminateProcessGroup;

    // A metrics service and a process monitor of the view model's own, and the launch-agent service of
    // the given home folder with its default guard.
    static DiagnosticsSeams live(const QString &homeDirectory);
};

} // namespace tovrel
