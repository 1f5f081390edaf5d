/*
 * Exercises WorkspaceController against application state whose scans are played by test doubles,
 * so a test decides when a scan ends and what it finds. The usual path is to call makeWorkspace(),
 * hold or prepare scan results, start a full scan, finish its parts, and then read what the
 * controller derives: shown object, progress, dock, next step. Pauses are under the test's control
 * too, and processQueuedEvents() has to run before values that arrive through the event queue are
 * read. The later tests attach an AppCommands object and check that menu actions reach the
 * controller and are withdrawn with it.
 */
#include "Views/Workspace/WorkspaceController.h"

#include "App/AppUpdater.h"
#include "ViewModels/Gadgets/TrashedItemGadget.h"
#include "support/AppRecords.h"
#include "support/FileFindingRecords.h"
#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"
#include "support/RecordingLinkOpener.h"
#include "support/Views/WorkspaceFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using namespace std::chrono_literals;
using test::processQueuedEvents;

class WorkspaceControllerTest : public test::WorkspaceFixture
{
};

TEST_F(WorkspaceControllerTest, OpeningAnotherSectionResetsBothAgesAndChoosesTheFilesTab)
{
    makeWorkspace();
    // Both ages start away from three months, so the reset made by open() is visible.
    apps().setAge(UnusedAge::oneYear);
    largeFiles().setAge(UnusedAge::sixMonths);
    controller->open(NavigationSection::junk);
    EXPECT_EQ(state->selectedSection(), NavigationSection::junk);
    EXPECT_EQ(apps().age(), UnusedAge::threeMonths);
    EXPECT_EQ(largeFiles().age(), UnusedAge::threeMonths);
    EXPECT_EQ(largeFiles().selectedTab(), LargeFilesTab::systemData);

    controller->open(NavigationSection::diagnostics);
    EXPECT_EQ(largeFiles().selectedTab(), LargeFilesTab::staleFiles);
    // Duplicates is chosen by hand so that the return to stale files below can only come from
    // opening Large Files.
    largeFiles().setSelectedTab(LargeFilesTab::duplicates);
    controller->open(NavigationSection::largeFiles);
    EXPECT_EQ(largeFiles().selectedTab(), LargeFilesTab::staleFiles);
}

TEST_F(WorkspaceControllerTest, OpeningTheSectionShownChangesOnlyTheFallenDots)
{
    makeWorkspace();
    controller->open(NavigationSection::junk);
    apps().setAge(UnusedAge::oneYear);
    largeFiles().setAge(UnusedAge::sixMonths);
    largeFiles().setSelectedTab(LargeFilesTab::duplicates);
    // The fallen dots are enough to make the bin count as emptied. This flag is the one value that
    // the second open() takes back.
    controller->setDotsFell(true);
    EXPECT_TRUE(controller->isEmptied());

    // The text form names the section by its raw value. It resolves to the section already shown,
    // so the ages and the tab chosen by the user must survive.
    controller->open(QStringLiteral("junk"));
    EXPECT_FALSE(controller->dotsFell());
    EXPECT_EQ(apps().age(), UnusedAge::oneYear);
    EXPECT_EQ(largeFiles().age(), UnusedAge::sixMonths);
    EXPECT_EQ(largeFiles().selectedTab(), LargeFilesTab::duplicates);
}

TEST_F(WorkspaceControllerTest, ScanActionOpensHomeAndStartsOneFullScan)
{
    makeWorkspace();
    // Holding the application scan keeps the full scan running while the state is checked.
    appScan.hold();
    controller->open(NavigationSection::largeFiles);
    controller->scan();
    EXPECT_EQ(state->selectedSection(), NavigationSection::overview);
    EXPECT_TRUE(state->isRunningInitialScan());
    EXPECT_EQ(appScans(), 1);
    EXPECT_EQ(folderScans(), 1);
}

TEST_F(WorkspaceControllerTest, ScanStagesStepWhileAFullScanRunsAndStartAgainWithTheNextOne)
{
    makeWorkspace();
    // Two of the four scans are held. System Data supplies the junk and system stages and the
    // application scan supplies apps, so three stages take turns.
    appScan.hold();
    files.systemData.hold();
    state->startFullScan(false);
    processQueuedEvents();
    EXPECT_EQ(controller->scanTick(), 0);
    EXPECT_EQ(controller->scanStage(), GlassKind::home);
    EXPECT_EQ(controller->shownObject(), GlassKind::home);
    EXPECT_TRUE(controller->isBusy());
    // Old files and duplicates are done: two of the four scans.
    EXPECT_DOUBLE_EQ(controller->scanProgress(), 0.5);
    // One pause of 1300 ms leads to one step. Two waiting pauses would advance the tick twice as
    // often, which is why the size is checked again after the repeated notification.
    EXPECT_EQ(workspacePause.waiting(), QList<std::chrono::milliseconds>{1300ms});

    QList<GlassKind> shown;
    // Tick n shows stage (n - 1) modulo 3, so ticks 1 to 4 give junk, system, apps and then junk
    // again.
    for (int step = 0; step < 4; ++step) {
        workspacePause.endAll();
        processQueuedEvents();
        shown << *controller->shownObject();
    }
    EXPECT_EQ(controller->scanTick(), 4);
    EXPECT_EQ(shown,
              (QList<GlassKind>{GlassKind::junk, GlassKind::system, GlassKind::apps, GlassKind::junk}));

    // The same flag notified again changes nothing: the count goes on.
    emit state->isRunningInitialScanChanged();
    EXPECT_EQ(controller->scanTick(), 4);
    EXPECT_EQ(workspacePause.waiting().size(), 1);

    // The System Data scan ends: the cycle goes on over the application scan.
    files.systemData.finish(0, {});
    processQueuedEvents();
    // The tick is still 4, but only one stage is left: (4 - 1) modulo 1 is 0, which picks apps at
    // once, without waiting for another pause. Three of four scans are done, hence 0.75.
    EXPECT_EQ(controller->shownObject(), GlassKind::apps);
    EXPECT_DOUBLE_EQ(controller->scanProgress(), 0.75);

    // Ending the last scan sets the tick back to 0 and drops the pending pause, so no late step
    // can change the idle workspace and the next scan starts again from Home.
    finishSystemPart();
    EXPECT_FALSE(state->isRunningInitialScan());
    EXPECT_EQ(controller->scanTick(), 0);
    EXPECT_TRUE(workspacePause.waiting().isEmpty());
    EXPECT_EQ(controller->shownObject(), GlassKind::home);
    EXPECT_FALSE(controller->isBusy());

    state->startFullScan(false);
    processQueuedEvents();
    EXPECT_EQ(controller->scanTick(), 0);
    EXPECT_EQ(workspacePause.waiting().size(), 1);
}

// The pages are made ahead once, when the first full scan has ended, never while it runs.
TEST_F(WorkspaceControllerTest, PagesAreMadeAheadOnceTheFirstFullScanHasEnded)
{
    makeWorkspace();
    // The spy is attached before the scan starts, so a notification sent too early would be
    // counted as well.
    QSignalSpy madeAhead(controller.get(), &WorkspaceController::sectionsMadeAheadChanged);
    appScan.hold();
    files.systemData.hold();
    state->startFullScan(false);
    processQueuedEvents();
    EXPECT_EQ(controller->sectionsMadeAhead(), QStringList());

    files.systemData.finish(0, {});
    finishSystemPart();
    EXPECT_EQ(controller->sectionsMadeAhead(),
              (QStringList{"overview", "junk", "unusedApps", "largeFiles", "diagnostics"}));
    EXPECT_EQ(madeAhead.count(), 1);

    // The list is already filled, so a later full scan runs to its end without another signal.
    state->startFullScan(false);
    finishSystemPart();
    EXPECT_EQ(madeAhead.count(), 1);
}

TEST_F(WorkspaceControllerTest, DerivedValuesNotifyOnlyWhenTheyChange)
{
    makeWorkspace();
    QSignalSpy layout(controller.get(), &WorkspaceController::layoutChanged);
    QSignalSpy needle(controller.get(), &WorkspaceController::needleChanged);
    QSignalSpy dock(controller.get(), &WorkspaceController::dockChanged);

    // Size and section give the layout the controller already holds, so neither call may notify.
    controller->setSize({1200, 780});
    controller->open(NavigationSection::overview);
    EXPECT_EQ(layout.count(), 0);
    controller->open(NavigationSection::junk);
    EXPECT_EQ(layout.count(), 1);
    // The centre lies 270 left of the window's middle and 48 above it: 1200 / 2 - 270 = 330 and
    // 780 / 2 - 48 = 342.
    EXPECT_EQ(controller->layout().objectCentre, QPointF(330, 342));

    SystemTelemetrySnapshot sample;
    sample.cpu.userPercent = 30;
    sample.cpu.systemPercent = 20;
    state->overviewViewModel()->applyTelemetrySnapshot(sample);
    // The same sample gives the same share, (30 + 20) / 100 = 0.5, so only the first call moves
    // the needle.
    state->overviewViewModel()->applyTelemetrySnapshot(sample);
    EXPECT_EQ(needle.count(), 1);
    EXPECT_DOUBLE_EQ(controller->needle(), 0.5);

    // A full scan that finds junk and an idle application: the scans hide the badges while they run.
    appScan.reply({test::installedApp(QStringLiteral("Idle"), 2'000'000, daysAgo(200))});
    files.systemData.reply({test::systemDataItem(SystemDataCategory::userCaches,
                                                 home.filePath(QStringLiteral("c")), 5'000'000)});
    state->startFullScan(false);
    finishSystemPart();
    QStringList badges;
    for (const DockEntry &entry : controller->dock()) {
        badges << entry.badge;
    }
    // Badges come in dock order: Home, Junk, Apps, Files, Speed. Sizes use decimal units, so
    // 5'000'000 bytes read as 5 MB, and a section with nothing to report keeps an empty badge.
    EXPECT_EQ(badges, (QStringList{"", "5 MB", "2 MB", "", ""}));
    const auto dockChanges = dock.count();
    // The number of signals sent during the scan is left open. It serves as the baseline for the
    // navigation below, which must add none.
    EXPECT_GT(dockChanges, 0);
    state->navigate(NavigationSection::junk);
    EXPECT_EQ(dock.count(), dockChanges);
}

TEST_F(WorkspaceControllerTest, NextStepAndEmptiedBinFollowTheFindings)
{
    makeWorkspace();
    controller->open(NavigationSection::junk);
    // With System Data held, finishing the application part still leaves the first scan without a
    // junk result.
    files.systemData.hold();
    state->startFullScan(false);
    finishSystemPart();
    // The first scan is still looking for junk.
    EXPECT_FALSE(controller->isEmptied());
    EXPECT_EQ(controller->nextStep(), std::nullopt);

    finishFolderPart();
    EXPECT_TRUE(controller->isEmptied());
    // Without fallen dots, emptied belongs to the Junk page alone: the same findings seen from
    // Home give false.
    controller->open(NavigationSection::overview);
    EXPECT_FALSE(controller->isEmptied());

    appScan.reply({test::installedApp(QStringLiteral("Idle"), 2'000, daysAgo(200))});
    files.staleFiles.reply(
        {.staleFiles = {test::oldFile(home.filePath(QStringLiteral("a.iso")), 100, daysAgo(120))}});
    state->startFullScan(false);
    finishSystemPart();
    // Both an idle application and an old file have been found, and applications come first.
    EXPECT_EQ(controller->nextStep(), NavigationSection::unusedApps);
    files.systemData.reply({test::systemDataItem(SystemDataCategory::oldInstallers,
                                                 home.filePath(QStringLiteral("b.pkg")), 50)});
    state->startFullScan(false);
    finishSystemPart();
    // Precedence decides, not size: 50 bytes of junk go ahead of an application of 2'000 bytes.
    EXPECT_EQ(controller->nextStep(), NavigationSection::junk);
}

TEST_F(WorkspaceControllerTest, SpeedShowsTheObjectOfItsTopic)
{
    makeWorkspace();
    controller->open(NavigationSection::diagnostics);
    EXPECT_EQ(controller->shownObject(), GlassKind::speed);
    controller->setSpeedTopicForQml(QStringLiteral("Startup"));
    EXPECT_EQ(controller->shownObject(), GlassKind::launch);
    // Text that matches no topic is ignored, so Startup stays selected.
    controller->setSpeedTopicForQml(QStringLiteral("Nothing"));
    EXPECT_EQ(controller->speedTopic(), SpeedTopic::startup);
    // Apps has no glass object, so the value must become empty and not keep the one of the last
    // topic.
    controller->open(NavigationSection::unusedApps);
    EXPECT_EQ(controller->shownObject(), std::nullopt);
}

TEST_F(WorkspaceControllerTest, HoverMovesThePointerOnlyOverAWindowWithArea)
{
    makeWorkspace();
    const QPointF resting = controller->pointer()->position();
    // Each of these two sizes has one side of zero. The position is taken as a share of the
    // window, which has no meaning there, so the pointer must stay put.
    controller->hover({10, 10}, {0, 780});
    controller->hover({10, 10}, {1200, 0});
    EXPECT_EQ(controller->pointer()->position(), resting);
    // The shares are 300 / 1200 = 0.25 and 195 / 780 = 0.25.
    controller->hover({300, 195}, {1200, 780});
    EXPECT_EQ(controller->pointer()->position(), QPointF(0.25, 0.25));
}

// Adds menu commands to the workspace. Its tests start with the controller already made and
// connected, so they don't call makeWorkspace() themselves.
class WorkspaceActionsTest : public WorkspaceControllerTest
{
protected:
    void SetUp() override
    {
        makeWorkspace();
        commands.setMainWindowActive(true);
        controller->setCommands(&commands);
    }

    // Declaration order matters: commands is built from updater and browser, so both must be
    // constructed before it. Members are destroyed in reverse order, so commands also goes first.
    AppUpdater updater{std::make_unique<NullUpdateController>(), QString()};
    test::RecordingLinkOpener browser;
    AppCommands commands{updater, {}, browser};
};

TEST_F(WorkspaceActionsTest, MenuOpensSectionsAndScansThroughTheWorkspace)
{
    EXPECT_TRUE(commands.areWorkspaceCommandsEnabled());
    EXPECT_FALSE(commands.isPutBackEnabled());
    // The changed age shows that the menu goes through the controller's open(), which resets it,
    // and doesn't merely select the section in the state.
    apps().setAge(UnusedAge::oneYear);
    // The index counts from zero in dock order: 0 is Home, 1 is Junk and 2 is Apps.
    commands.openSection(2);
    EXPECT_EQ(state->selectedSection(), NavigationSection::unusedApps);
    EXPECT_EQ(apps().age(), UnusedAge::threeMonths);
    commands.scanAgain();
    EXPECT_EQ(state->selectedSection(), NavigationSection::overview);
    EXPECT_EQ(appScans(), 1);
}

TEST_F(WorkspaceActionsTest, ActionsRestWhileARequestWaitsOrTheWorkspaceLeaves)
{
    publishJunk(
        {test::systemDataItem(SystemDataCategory::userCaches, home.filePath("Library/Caches/a"), 10)});
    // review() leaves a removal request waiting, and the commands stay disabled until it is
    // answered. Cancelling needs the id of the request that is waiting now.
    controller->review(RemovalRequest::Source::junk);
    EXPECT_FALSE(commands.areWorkspaceCommandsEnabled());
    controller->cancel(controller->request()->idText());
    EXPECT_TRUE(commands.areWorkspaceCommandsEnabled());

    controller->setShown(false);
    EXPECT_FALSE(commands.areWorkspaceCommandsEnabled());
    controller->setShown(true);
    EXPECT_TRUE(commands.areWorkspaceCommandsEnabled());

    // A workspace that left without being told withdraws them as it goes.
    controller.reset();
    EXPECT_FALSE(commands.areWorkspaceCommandsEnabled());
}

TEST_F(WorkspaceActionsTest, MenuPutBackRestoresTheNewestRemovalFirst)
{
    // Records two removals in a known order. The original paths carry the names, so the order of
    // restoring can be read from the arguments later.
    for (const QString &name : {QStringLiteral("first"), QStringLiteral("second")}) {
        controller->startupHelperRemoved(
            name, QVariant::fromValue(TrashedItemGadget({"/h/" + name, "/t/" + name})));
    }
    EXPECT_TRUE(commands.isPutBackEnabled());
    // Both calls come before queued events are processed. The second must take the older removal
    // and not repeat the one just requested.
    commands.putBackLastRemoval();
    commands.putBackLastRemoval();
    processQueuedEvents();
    // Stops the test when a call is missing, because the arguments of both calls are read next.
    ASSERT_EQ(putBack.calls(), 2);
    EXPECT_EQ(std::get<0>(putBack.arguments(0)).first().originalURL, "/h/second");
    EXPECT_EQ(std::get<0>(putBack.arguments(1)).first().originalURL, "/h/first");
    EXPECT_FALSE(commands.isPutBackEnabled());
}

TEST_F(WorkspaceActionsTest, ALeavingWorkspaceLeavesTheNewOnesActionsInPlace)
{
    controller->setShown(false);
    WorkspaceController next(workspacePause.pause());
    next.setAppState(state.get());
    next.setCommands(&commands);
    // The old controller goes after the new one has taken over the commands. Its cleanup may
    // withdraw only its own actions; clearing whatever is connected would disable those of next.
    controller.reset();
    EXPECT_TRUE(commands.areWorkspaceCommandsEnabled());
}

} // namespace
} // namespace tovrel
