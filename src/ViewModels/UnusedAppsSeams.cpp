#include "ViewModels/UnusedAppsSeams.h"

#include "Platform/FileWalker.h"
#include "Services/Apps/AppScannerService.h"
#include "Services/Apps/LeftoverFileMatcher.h"
#include "Services/Safety/TrashService.h"

#include <memory>

namespace tovrel {

UnusedAppsSeams UnusedAppsSeams::live(const PathSafetyGuard &guard)
{
    // Every task shares one immutable service value rather than copying it, guard and all, into its
    // own arguments: the guard is safe from any thread and its copies share what they find anyway, and
    // GCC's optimiser cannot follow the copy of its optional folder list into a task.
    const auto scanner = std::make_shared<const AppScannerService>(guard);
    const auto matcher = std::make_shared<const LeftoverFileMatcher>(guard.homeDirectory(), guard);
    const auto trash = std::make_shared<const TrashService>(guard);
    return {
        .scanInstalledApps =
            onThreadPool([scanner](std::stop_token stop) { return scanner->scanInstalledApps(stop); }),
        .findLeftovers = onThreadPool([matcher](const InstalledAppItem &app, std::stop_token stop) {
            return matcher->findLeftovers(app, stop);
        }),
        .keepExistingLeftovers = onThreadPool(&existingLeftovers),
        .findLeftoversOfEach =
            onThreadPool([matcher](const QList<InstalledAppItem> &apps, std::stop_token stop) {
                return matcher->findLeftoversOfEach(apps, stop);
            }),
        .executeRemovalPlans =
            onThreadPool([trash](const QList<AppRemovalPlan> &plans, const QSet<QString> &excluding) {
                return AppRemovalPlan::execute(
                    plans, excluding,
                    [&trash](const QList<TrashOperationItem> &items) { return trash->moveToTrash(items); });
            }),
    };
}

QList<LeftoverItem> existingLeftovers(QList<LeftoverItem> leftovers)
{
    leftovers.removeIf([](const LeftoverItem &item) { return !FileWalker::entryAt(item.url); });
    return leftovers;
}

} // namespace tovrel
