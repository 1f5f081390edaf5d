#pragma once

#include "Models/MemoryPressureLevel.h"

#include <QtGlobal>

namespace tovrel {

// Physical memory and swap, in bytes.
struct MemoryMetrics
{
    quint64 physicalTotalBytes = 0;
    quint64 appMemoryBytes = 0;
    quint64 wiredBytes = 0;
    quint64 compressedBytes = 0;
    quint64 cachedFilesBytes = 0;
    quint64 freeBytes = 0;
    quint64 swapTotalBytes = 0;
    quint64 swapUsedBytes = 0;
    MemoryPressureLevel pressureLevel = MemoryPressureLevel::normal;
    qint64 headroomPercent = 100; // share of memory still available, 0 to 100

    // Application, wired and compressed memory; cached files and free memory are not "used".
    // Stops at the largest 64-bit value.
    quint64 usedBytes() const;
    // Used memory as a share of the physical total, at most 1; 0 when the total is unknown.
    double usedFraction() const;
};

} // namespace tovrel
