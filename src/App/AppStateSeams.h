#pragma once

#include "Models/TrashedItem.h"
#include "Services/Safety/TrashService.h"
#include "ViewModels/DiagnosticsSeams.h"
#include "ViewModels/LargeFilesSeams.h"
#include "ViewModels/Seam.h"
#include "ViewModels/SystemMetricsSeams.h"
#include "ViewModels/UnusedAppsSeams.h"

#include <QList>
#include <QString>

namespace tovrel {

// The services of the application state's four view models, as they reach them, and the put back of
// the workspace's removals.
struct AppStateSeams
{
    SystemMetricsSeams overviewMetrics;
    UnusedAppsSeams unusedApps;
    LargeFilesSeams largeFiles;
    DiagnosticsSeams diagnostics;
    Seam<PutBackResult, QList<TrashedItem>> putBack;

    // The live services of the given home folder; the overview and the diagnostics view model each get
    // a metrics service of their own.
    static AppStateSeams live(const QString &homeDirectory);
};

} // namespace tovrel
