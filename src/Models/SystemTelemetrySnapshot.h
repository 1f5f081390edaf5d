#pragma once

#include "Models/CPUMetrics.h"
#include "Models/DiskSpaceInfo.h"
#include "Models/MemoryMetrics.h"
#include "Models/ProcessGroupItem.h"
#include "Models/ProcessItem.h"
#include "Models/ThermalLevel.h"

#include <QDateTime>
#include <QList>

namespace tovrel {

// One sample of the machine's state.
struct SystemTelemetrySnapshot
{
    QDateTime timestamp{};
    DiskSpaceInfo disk{};
    MemoryMetrics memory{};
    CPUMetrics cpu{};
    ThermalLevel thermal = ThermalLevel::nominal;
    QList<ProcessItem> processes{};
    QList<ProcessGroupItem> processGroups{};
    double kernelTaskCPUPercent = 0.0;
};

} // namespace tovrel
