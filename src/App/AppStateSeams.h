#pragma once

#include "ViewModels/DiagnosticsSeams.h"
#include "ViewModels/LargeFilesSeams.h"
#include "ViewModels/SystemMetricsSeams.h"
#include "ViewModels/UnusedAppsSeams.h"

#include <QString>

namespace tovrel {

// The services of the application state's four view models, as they reach them.
struct AppStateSeams
{
    SystemMetricsSeams overviewMetrics;
    UnusedAppsSeams unusedApps;
    LargeFilesSeams largeFiles;
    DiagnosticsSeams diagnostics;

    // The live services of the given home folder; the overview and the diagnostics view model each get
    // a metrics service of their own.
    static AppStateSeams live(const QString &homeDirectory);
};

} // namespace tovrel
