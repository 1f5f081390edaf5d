#include "support/FakeDiagnosticsServices.h"

namespace tovrel::test {

DiagnosticsSeams FakeDiagnosticsServices::seams()
{
    return {.metrics = metrics.seams(&calls),
            .fetchProcessesAndGroups = processes.seam(&calls, QStringLiteral("processes")),
            .fetchLaunchAgents = agents.seam(&calls, QStringLiteral("agents")),
            .unloadAndTrashUserAgent = removal.seam(&calls, QStringLiteral("remove")),
            .terminateProcess =
                [this](qint32 pid, quint64 startTicks, bool force) {
                    quits.append({{pid}, {startTicks}, force});
                    return signalled > 0;
                },
            .terminateProcessGroup =
                [this](const QList<qint32> &pids, const QList<quint64> &startTicks, bool force) {
                    quits.append({pids, startTicks, force});
                    return signalled;
                }};
}

} // namespace tovrel::test
