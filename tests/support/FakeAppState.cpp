#include "support/FakeAppState.h"

#include "support/InMemoryPreferenceStore.h"
#include "support/LeftoverSearchSeam.h"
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
                       // Looked up on disk at once: the fixtures' leftovers are real files or none.
                       .keepExistingLeftovers =
                           [](QList<LeftoverItem> found) {
                               return QtFuture::makeReadyFuture(existingLeftovers(std::move(found)));
                           },
                       .findLeftoversOfEach = searchingEachThrough(leftovers.seam()),
                       .executeRemovalPlans = appRemoval.seam()},
        .largeFiles = files.seams(),
        .diagnostics = diagnostics.seams(),
        .putBack = putBack.seam(),
    };
    state = std::make_unique<AppState>(
        std::move(seams), std::move(preferences),
        [this] {
            ++accessChecks;
            return access;
        },
        home.path(), DiagnosticsViewModel::WindowVisibility(), pause.pause(), [this] { return now; });
    if (hasDrawnFirstFrame) {
        state->noteFirstFrameDrawn();
    }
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

void FakeAppState::publishJunk(const QList<SystemDataItem> &items)
{
    files.systemData.reply(items);
    state->largeFilesViewModel()->scanSystemData(); // answered at once
    processQueuedEvents();
    state->largeFilesViewModel()->setSelectedTab(LargeFilesTab::systemData);
}

void FakeAppState::publishOldFiles(const QList<StaleFileItem> &oldFiles)
{
    files.staleFiles.reply({.staleFiles = oldFiles});
    state->largeFilesViewModel()->scanStaleFiles(); // answered at once
    processQueuedEvents();
    state->largeFilesViewModel()->setSelectedTab(LargeFilesTab::staleFiles);
    state->largeFilesViewModel()->setAge(UnusedAge::oneMonth);
    state->largeFilesViewModel()->toggleSelectAllFilteredStaleFiles();
}

void FakeAppState::publishApps(const QList<InstalledAppItem> &found,
                               const QList<LeftoverItem> &leftoversOfEach)
{
    appScan.reply(found);
    leftovers.reply(leftoversOfEach);
    state->unusedAppsViewModel()->scanApps(true); // answered at once
    processQueuedEvents();
    state->unusedAppsViewModel()->setAge(std::nullopt);
    for (const InstalledAppItem &app : found) {
        state->unusedAppsViewModel()->toggleBulkSelection(app.id);
    }
}

} // namespace tovrel::test
