#pragma once

#include "Models/LaunchAgentItem.h"
#include "Models/MemoryMetrics.h"
#include "Services/System/ProcessMonitorService.h"
#include "ViewModels/DiagnosticsViewModel.h"
#include "ViewModels/MovesInProgress.h"
#include "Views/Diagnostics/ProcessorRow.h"
#include "support/FakeDiagnosticsServices.h"
#include "support/ManualPause.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace tovrel::test {

// A group of the Speed sample: its members are sampledProcess records of the given pids.
ProcessGroupItem speedGroup(const char *name, double cpuPercent, const QList<qint32> &pids);

// The rows' group ids, top to bottom.
QStringList idsOf(const QList<ProcessorRow> &rows);

// The processes of the Speed section's pictures and tests, by processor use: Builder at 250 % (pids
// 501 and 502), Window Manager at 50 % (part of the system, nobody may quit it), Sketchpad at 3 %
// (pid 620 not responding) and Music at 1 %, which the section does not show.
ProcessMonitorService::Sample speedProcesses();

// 16 GiB with every kind of memory, under high pressure.
MemoryMetrics speedMemory();

// Five startup helpers, one installed for every user, and three agents the section leaves out
// (Apple's, one disabled, one started neither at load nor kept alive).
QList<LaunchAgentItem> speedAgents();

// A diagnostics view model on fake services that has published the Speed sample (processor 71.5 %,
// heat serious). The services answer at once; the pause never ends by itself.
class SpeedSample : public QObject
{
public:
    explicit SpeedSample(QObject *parent = nullptr);

    // The initial properties of tests/Views/SpeedPage.qml showing this sample on `topic`.
    QVariantMap pageProperties(const QString &topic);

    FakeDiagnosticsServices services;
    MovesInProgress moves;
    ManualPause pause;
    DiagnosticsViewModel viewModel;
};

} // namespace tovrel::test
