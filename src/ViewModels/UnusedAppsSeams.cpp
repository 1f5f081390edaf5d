#include "ViewModels/UnusedAppsSeams.h"

#include "Platform/FileWalker.h"
#include "Services/Apps/AppScannerService.h"
#include "Services/Apps/LeftoverFileMatcher.h"
#include "Services/Safety/TrashService.h"

namespace tovrel {

UnusedAppsSeams UnusedAppsSeams::live(const PathSafetyGuard &guard)
{
    const AppScannerService scanner(guard);
    const LeftoverFileMatcher matcher(guard.homeDirectory(), guard);
    const TrashService trash(guard);
    return {
        .scanInstalledApps =
            onThreadPool([scanner](std::stop_token stop) { return scanner.scanInstalledApps(stop); }),
        .findLeftovers = onThreadPool([matcher](const InstalledAppItem &app, std::stop_token stop) {
            return matcher.findLeftovers(app, stop);
        }),
        .keepExistingLeftovers = onThreadPool(&existingLeftovers),
        .findLeftoversOfEach =
            onThreadPool([matcher](const QList<InstalledAppItem> &apps, std::stop_token stop) {
                return matcher.findLeftoversOfEach(apps, stop);
            }),
        .executeRemovalPlans =
            onThreadPool([trash](const QList<AppRemovalPlan> &plans, const QSet<QString> &excluding) {
                return AppRemovalPlan::execute(
                    plans, excluding,
                    [&trash](const QList<TrashOperationItem> &items) { return trash.moveToTrash(items); });
            }),
    };
}

QList<LeftoverItem> existingLeftovers(QList<LeftoverItem> leftovers)
{
    leftovers.removeIf([](const LeftoverItem &item) { return !FileWalker::entryAt(item.url); });
    return leftovers;
}

} // namespace tovrel
