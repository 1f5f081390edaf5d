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
        // Put back applies no safety check: the items are ones this program moved.
        .putBack =
            onThreadPool([](const QList<TrashedItem> &items) { return TrashService().putBack(items); }),
    };
}

} // namespace tovrel
