#pragma once

#include "Models/CPUMetrics.h"
#include "Models/DiskSpaceInfo.h"
#include "Models/MemoryMetrics.h"
#include "Models/ThermalLevel.h"
#include "ViewModels/Seam.h"

namespace tovrel {

// The four readings of a metrics service (SystemMetricsService), as a view model reaches them.
struct SystemMetricsSeams
{
    Seam<DiskSpaceInfo> captureDiskSpace;
    Seam<CPUMetrics> captureCPUMetrics;
    Seam<MemoryMetrics> captureMemoryMetrics;
    Seam<ThermalLevel> captureThermalLevel;

    // A new metrics service of the caller's own (so its processor readings measure the time since its
    // own previous reading), read on the global thread pool.
    static SystemMetricsSeams live();
};

} // namespace tovrel
