#pragma once

#include <QtGlobal>

namespace tovrel {

// Capacities of the startup volume, in bytes.
struct DiskSpaceInfo
{
    qint64 totalBytes = 0;
    qint64 availableImportantBytes = 0; // counts space the system can purge
    qint64 strictlyFreeBytes = 0;
    qint64 usedBytes = 0;

    // Too little room left for swap to grow; a volume of unknown size (0) is never low.
    bool isLowForSwap() const;
};

} // namespace tovrel
