#pragma once

#include "Models/StaleFileItem.h"

#include <QList>

namespace tovrel {

// The outcome of one stale-file scan.
struct StaleScanResult
{
    QList<StaleFileItem> staleFiles{}; // largest first
    qint64 scannedFileCount = 0;       // regular files examined
    qint64 permissionSkippedCount = 0;
    double scanDuration = 0.0; // seconds
};

} // namespace tovrel
