#include "support/FakeAppState.h"

#include "support/InMemoryPreferenceStore.h"
#include "support/QueuedEvents.h"

namespace tovrel::test {

using namespace std::chrono_literals;

void FakeAppState::makeState()
{
    auto preferences = std::make_unique<InMemoryPreferenceStore>();
    preferences->values = stored;
    AppStateSeams seams{
        .overviewMetrics = overviewMetrics.seams(),
        .unusedApps = {.scanInstalledApps = appScan.seam(),
                       .findLeftovers = leftovers.seam(),
                       .executeRemovalPlans = appRemoval.seam()},
        .largeFiles = files.seams(),
        .diagnostics = diagnostics.seams(),
    };
    state = std::make_unique<AppState>(
        std::move(seams), std::move(preferences),
        [this] {
            ++accessChecks;
            return access;
        },
        home.path(), DiagnosticsViewModel::WindowVisibility(), pause.pause(), [this] { return now; });
}

void FakeAppState::finishSystemPart(const QList<InstalledAppItem> &apps)
{
    pause.end(250ms);
    processQueuedEvents();
    for (qsizetype call = 0; call < appScan.calls(); ++call) {
        appScan.finish(call, apps);
    }
    processQueuedEvents();
}

void FakeAppState::finishFolderPart(const QList<StaleFileItem> &oldFiles,
                                    const QList<DuplicateFileGroup> &groups,
                                    const QList<SystemDataItem> &systemData)
{
    files.staleFiles.reply({.staleFiles = oldFiles});
    files.duplicates.reply(groups);
    files.systemData.reply(systemData);
    for (qsizetype call = 0; call < files.staleFiles.calls(); ++call) {
        files.staleFiles.finish(call, {.staleFiles = oldFiles});
    }
    for (qsizetype call = 0; call < files.duplicates.calls(); ++call) {
        files.duplicates.finish(call, groups);
    }
    for (qsizetype call = 0; call < files.systemData.calls(); ++call) {
        files.systemData.finish(call, systemData);
    }
    processQueuedEvents();
}

} // namespace tovrel::test
