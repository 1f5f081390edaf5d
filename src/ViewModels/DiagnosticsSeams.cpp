/*
 * Binds the diagnostics view model's calls to the real services. Sampling goes through the thread
 * pool, while the two quit calls run directly on the caller's thread.
 */
#include "ViewModels/DiagnosticsSeams.h"

#include <memory>

namespace tovrel {

DiagnosticsSeams DiagnosticsSeams::live(const QString &homeDirectory)
{
    // The three process callbacks share this one monitor, which lives as long as the last of them,
    // beyond this function and even a copied set of seams.
    const auto monitor = std::make_shared<ProcessMonitorService>();
    const LaunchAgentService agents(homeDirectory);
    return {
        .metrics = SystemMetricsSeams::live(),
        .fetchProcessesAndGroups = onThreadPool([monitor] { return monitor->fetchProcessesAndGroups(); }),
        .fetchLaunchAgents = [agents] { return agents.fetchLaunchAgents(); },
        .unloadAndTrashUserAgent =
            [agents](const LaunchAgentItem &agent) { return agents.unloadAndTrashUserAgent(agent); },
        .terminateProcess =
            [monitor](qint32 pid, quint64 startTicks, bool force) {
                return monitor->terminateProcess(pid, startTicks, force);
            },
        .terminateProcessGroup =
            [monitor](const QList<qint32> &pids, const QList<quint64> &startTicks, bool force) {
                return monitor->terminateProcessGroup(pids, startTicks, force);
            },
    };
}

} // namespace tovrel
