#include "support/Views/WorkspaceFixture.h"

#include "support/QueuedEvents.h"

namespace tovrel::test {

void WorkspaceFixture::makeWorkspace()
{
    makeState();
    controller = std::make_unique<WorkspaceController>(workspacePause.pause());
    controller->setAppState(state.get());
    controller->setSize({1200, 780});
}

void WorkspaceFixture::publishJunk(const QList<SystemDataItem> &items)
{
    files.systemData.reply(items);
    largeFiles().scanSystemData(); // answered at once
    processQueuedEvents();
    largeFiles().setSelectedTab(LargeFilesTab::systemData);
}

void WorkspaceFixture::publishOldFiles(const QList<StaleFileItem> &oldFiles)
{
    files.staleFiles.reply({.staleFiles = oldFiles});
    largeFiles().scanStaleFiles(); // answered at once
    processQueuedEvents();
    largeFiles().setSelectedTab(LargeFilesTab::staleFiles);
    largeFiles().setAge(UnusedAge::oneMonth);
    largeFiles().toggleSelectAllFilteredStaleFiles();
}

void WorkspaceFixture::publishApps(const QList<InstalledAppItem> &found,
                                   const QList<LeftoverItem> &leftoversOfEach)
{
    appScan.reply(found);
    leftovers.reply(leftoversOfEach);
    apps().scanApps(true); // answered at once
    processQueuedEvents();
    apps().setAge(std::nullopt);
    for (const InstalledAppItem &app : found) {
        apps().toggleBulkSelection(app.id);
    }
}

} // namespace tovrel::test
