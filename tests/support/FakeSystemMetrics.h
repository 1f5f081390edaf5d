#pragma once

#include "ViewModels/SystemMetricsSeams.h"
#include "support/FakeSeam.h"

#include <QStringList>

namespace tovrel::test {

// The four readings of a metrics service as fakes that answer at once (or wait, once held).
struct FakeSystemMetrics
{
    // With a log, each reading appends "disk", "cpu", "memory" or "thermal" to it when asked.
    SystemMetricsSeams seams(QStringList *log = nullptr) const
    {
        return {.captureDiskSpace = disk.seam(log, QStringLiteral("disk")),
                .captureCPUMetrics = cpu.seam(log, QStringLiteral("cpu")),
                .captureMemoryMetrics = memory.seam(log, QStringLiteral("memory")),
                .captureThermalLevel = thermal.seam(log, QStringLiteral("thermal"))};
    }

    FakeSeam<DiskSpaceInfo> disk;
    FakeSeam<CPUMetrics> cpu;
    FakeSeam<MemoryMetrics> memory;
    FakeSeam<ThermalLevel> thermal;
};

} // namespace tovrel::test
