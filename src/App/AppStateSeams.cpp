#include "App/AppStateSeams.h"

#include "Services/Safety/PathSafetyGuard.h"

namespace tovrel {

AppStateSeams AppStateSeams::live(const QString &homeDirectory)
{
    return {
        .overviewMetrics = SystemMetricsSeams::live(),
        .unusedApps = UnusedAppsSeams::live(PathSafetyGuard(homeDirectory)),
        .largeFiles = LargeFilesSeams::live(homeDirectory),
        .diagnostics = DiagnosticsSeams::live(homeDirectory),
    };
}

} // namespace tovrel
