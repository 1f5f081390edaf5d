#pragma once

#include "ViewModels/DiagnosticsSeams.h"
#include "support/FakeSeam.h"
#include "support/FakeSystemMetrics.h"

#include <QList>
#include <QStringList>

namespace tovrel::test {

// The services of the diagnostics view model as fakes: readings, samples and launch-agent calls answer
// at once unless held; quits answer `signalled` (a single quit: delivered when above 0) and are
// recorded; `calls` logs which services were asked, in order ("disk" ... "processes", "agents",
// "remove").
struct FakeDiagnosticsServices
{
    struct Quit
    {
        QList<qint32> pids;
        QList<quint64> startTicks;
        bool force = false;
    };

    DiagnosticsSeams seams();

    FakeSystemMetrics metrics;
    FakeSeam<ProcessMonitorService::Sample> processes;
    FakeSeam<QList<LaunchAgentItem>> agents;
    FakeSeam<LaunchAgentRemovalResult, LaunchAgentItem> removal;
    qint64 signalled = 1;
    QList<Quit> quits;
    QStringList calls;
};

} // namespace tovrel::test
