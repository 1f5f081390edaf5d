#include "App/AppState.h"

#include "support/AppRecords.h"
#include "support/AppStateFixture.h"
#include "support/FileFindingRecords.h"
#include "support/LaunchAgentRecords.h"
#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"

#include <QCoroTask>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::processQueuedEvents;

using AppStateTest = test::AppStateFixture;

const QString choiceKey = AppState::continuesWithoutFullDiskAccessKey;

TEST_F(AppStateTest, IsBuiltWithTheStoredChoiceAndOneAccessCheckAndStartsNothing)
{
    access = FullDiskAccessStatus::denied;
    stored->insert(choiceKey, true);
    makeState();

    EXPECT_EQ(accessChecks, 1);
    EXPECT_EQ(state->fullDiskAccessStatusForQml(), QStringLiteral("denied"));
    EXPECT_EQ(state->overviewViewModel()->fullDiskAccess(), FullDiskAccessStatus::denied);
    EXPECT_EQ(state->largeFilesViewModel()->fullDiskAccessStatus(), FullDiskAccessStatus::denied);
    EXPECT_TRUE(state->hasSkippedOnboarding());
    EXPECT_FALSE(state->showsFullDiskAccessOnboarding());
    EXPECT_EQ(state->selectedSectionForQml(), QStringLiteral("overview"));
    EXPECT_EQ(state->unusedAppsViewModel()->age(), UnusedAge::threeMonths);
    EXPECT_FALSE(state->isRunningInitialScan());
    EXPECT_FALSE(state->isMovingItems());
    EXPECT_EQ(appScans() + folderScans(), 0);
    EXPECT_TRUE(diagnostics.calls.isEmpty());
    EXPECT_EQ(overviewMetrics.cpu.calls(), 0);
}

TEST_F(AppStateTest, StartWithAccessRunsOneFullScanWithFoldersAndStartsMonitoringOnce)
{
    makeState();
    state->startOnAppear();

    EXPECT_EQ(appScans(), 1);
    EXPECT_EQ(folderScans(), 1);
    EXPECT_TRUE(state->isRunningInitialScan());
    EXPECT_FALSE(state->showsFullDiskAccessOnboarding());
    // The fast refreshes of the start and of the system part, and the monitoring loop's first listing.
    EXPECT_EQ(overviewMetrics.cpu.calls(), 2);
    const qsizetype listings = diagnostics.calls.count(QStringLiteral("agents"));
    EXPECT_EQ(listings, 2);

    state->startOnAppear();
    EXPECT_EQ(appScans(), 1);
    EXPECT_EQ(folderScans(), 1);
    EXPECT_EQ(overviewMetrics.cpu.calls(), 2);
    EXPECT_EQ(diagnostics.calls.count(QStringLiteral("agents")), listings);

    finishSystemPart();
    finishFolderPart();
    EXPECT_FALSE(state->isRunningInitialScan());
}

TEST_F(AppStateTest, TheFullScanAskedAtTheStartWaitsForTheFirstFrameAndShowsAsRunningMeanwhile)
{
    hasDrawnFirstFrame = false;
    makeState();
    state->startOnAppear();
    processQueuedEvents();

    EXPECT_TRUE(state->isRunningInitialScan());
    EXPECT_EQ(appScans(), 0);
    EXPECT_EQ(folderScans(), 0);
    EXPECT_TRUE(files.calls.isEmpty());

    state->noteFirstFrameDrawn();
    processQueuedEvents();
    EXPECT_EQ(appScans(), 1);
    EXPECT_EQ(folderScans(), 1);
    EXPECT_EQ(files.calls, (QStringList{"stale", "duplicates", "systemData"}));

    // Later frames change nothing; a scan asked for later starts at once.
    state->noteFirstFrameDrawn();
    finishSystemPart();
    finishFolderPart();
    EXPECT_FALSE(state->isRunningInitialScan());
    state->startFullScan(false);
    EXPECT_EQ(appScans(), 2);
    EXPECT_EQ(folderScans(), 2);
}

TEST_F(AppStateTest, AStateGoneBeforeTheFirstFrameStartsNoScan)
{
    hasDrawnFirstFrame = false;
    makeState();
    state->startOnAppear();
    state.reset();
    processQueuedEvents();

    EXPECT_EQ(appScans(), 0);
    EXPECT_EQ(folderScans(), 0);
}

TEST_F(AppStateTest, StartWithoutAccessOrChoiceShowsTheOnboardingAndScansNothingButStillMonitors)
{
    access = FullDiskAccessStatus::denied;
    makeState();
    state->startOnAppear();

    EXPECT_TRUE(state->showsFullDiskAccessOnboarding());
    EXPECT_EQ(appScans() + folderScans(), 0);
    EXPECT_FALSE(state->isRunningInitialScan());
    EXPECT_TRUE(diagnostics.calls.contains(QStringLiteral("agents")));
    EXPECT_EQ(overviewMetrics.cpu.calls(), 1);
    EXPECT_TRUE(stored->isEmpty());
}

TEST_F(AppStateTest, StartWithoutAccessAfterChoosingLimitedModeResumesItWithoutFolders)
{
    access = FullDiskAccessStatus::denied;
    stored->insert(choiceKey, true);
    makeState();
    stored->clear();
    state->startOnAppear();

    EXPECT_FALSE(state->showsFullDiskAccessOnboarding());
    EXPECT_EQ(appScans(), 1);
    EXPECT_EQ(folderScans(), 0);
    EXPECT_EQ(stored->value(choiceKey), true); // written again
}

TEST_F(AppStateTest, ContinuingWithoutAccessRemembersOnlyWhenAskedAndStartsTheFirstScanOnly)
{
    access = FullDiskAccessStatus::denied;
    makeState();
    QSignalSpy onboarding(state.get(), &AppState::showsFullDiskAccessOnboardingChanged);

    state->continueWithLimitedAccess(false);
    EXPECT_TRUE(state->hasSkippedOnboarding());
    EXPECT_FALSE(state->showsFullDiskAccessOnboarding());
    EXPECT_FALSE(stored->contains(choiceKey));
    EXPECT_EQ(appScans(), 1);
    EXPECT_EQ(folderScans(), 0);
    EXPECT_GT(onboarding.count(), 0);

    finishSystemPart();
    state->continueWithLimitedAccess(true);
    EXPECT_EQ(stored->value(choiceKey), true);
    EXPECT_EQ(appScans(), 1);

    state->presentFullDiskAccessSetup();
    EXPECT_TRUE(state->showsFullDiskAccessOnboarding());
    EXPECT_EQ(stored->value(choiceKey), true);
}

TEST_F(AppStateTest, AFolderRequestDuringAScanWithoutFoldersStartsThemAndBothReturnWhenAllIsOver)
{
    access = FullDiskAccessStatus::denied;
    makeState();
    appScan.hold();
    files.staleFiles.hold();
    QCoro::Task<> withoutFolders = state->runFullScan(false);
    EXPECT_EQ(folderScans(), 0);

    QCoro::Task<> withFolders = state->runFullScan(true);
    EXPECT_EQ(folderScans(), 1);
    EXPECT_EQ(appScans(), 1);

    finishSystemPart();
    EXPECT_TRUE(state->isRunningInitialScan());
    EXPECT_FALSE(withoutFolders.isReady() || withFolders.isReady());

    finishFolderPart();
    EXPECT_FALSE(state->isRunningInitialScan());
    EXPECT_TRUE(withoutFolders.isReady());
    EXPECT_TRUE(withFolders.isReady());
}

TEST_F(AppStateTest, RequestsDuringAScanWithItsFolderPartJoinItWithoutNewWork)
{
    makeState();
    appScan.hold();
    files.staleFiles.hold();
    QCoro::Task<> first = state->runFullScan(false);
    QCoro::Task<> withoutFolders = state->runFullScan(false);
    QCoro::Task<> withFolders = state->runFullScan(true);
    EXPECT_EQ(appScans(), 1);
    EXPECT_EQ(folderScans(), 1);

    finishSystemPart();
    finishFolderPart();
    EXPECT_TRUE(first.isReady() && withoutFolders.isReady() && withFolders.isReady());

    // Once it is over, a request starts a new full scan.
    state->startFullScan(false);
    EXPECT_EQ(appScans(), 2);
    EXPECT_EQ(folderScans(), 2);
    EXPECT_TRUE(state->isRunningInitialScan());
}

TEST_F(AppStateTest, WithoutAccessOnlyTheArgumentBringsTheFolderPartAndAnyFolderPartEndsTheAutomaticScan)
{
    access = FullDiskAccessStatus::denied;
    makeState();
    state->startFullScan(false);
    finishSystemPart();
    EXPECT_EQ(folderScans(), 0);
    EXPECT_FALSE(state->isRunningInitialScan());

    // No folder part ran yet: a grant found by a check starts a full scan with it.
    access = FullDiskAccessStatus::granted;
    state->refreshFullDiskAccessStatus();
    EXPECT_EQ(appScans(), 2);
    EXPECT_EQ(folderScans(), 1);
    finishSystemPart();
    finishFolderPart();

    state->refreshFullDiskAccessStatus();
    EXPECT_EQ(appScans(), 2);
}

TEST_F(AppStateTest, AFolderPartRunWithoutAccessAtTheUsersRequestAlsoEndsTheAutomaticScan)
{
    access = FullDiskAccessStatus::denied;
    makeState();
    state->startFullScan(true);
    EXPECT_EQ(folderScans(), 1);
    finishSystemPart();
    finishFolderPart();

    access = FullDiskAccessStatus::granted;
    state->refreshFullDiskAccessStatus();
    EXPECT_EQ(state->fullDiskAccessStatus(), FullDiskAccessStatus::granted);
    EXPECT_EQ(appScans(), 1);
}

TEST_F(AppStateTest, AGrantReportedByTheOnboardingAlwaysStartsAFullScan)
{
    access = FullDiskAccessStatus::denied;
    makeState();
    state->continueWithLimitedAccess(true);
    finishSystemPart();

    access = FullDiskAccessStatus::granted;
    state->handleFullDiskAccessGranted();
    EXPECT_EQ(appScans(), 2);
    EXPECT_EQ(folderScans(), 1);
    EXPECT_FALSE(state->hasSkippedOnboarding());
    EXPECT_EQ(state->largeFilesViewModel()->fullDiskAccessStatus(), FullDiskAccessStatus::granted);
    EXPECT_EQ(stored->value(choiceKey), true);
    finishSystemPart();
    finishFolderPart();

    state->handleFullDiskAccessGranted();
    EXPECT_EQ(appScans(), 3);
    EXPECT_EQ(folderScans(), 2);
}

TEST_F(AppStateTest, NavigatingNotifiesAlsoToTheSectionShown)
{
    makeState();
    QSignalSpy changed(state.get(), &AppState::selectedSectionChanged);
    state->navigate(QStringLiteral("largeFiles"));
    state->navigate(NavigationSection::largeFiles);
    state->navigate(QStringLiteral("Files"));
    EXPECT_EQ(state->selectedSection(), NavigationSection::largeFiles);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(AppStateTest, EverySampleOfLiveMonitoringReachesTheHomeFigures)
{
    diagnostics.metrics.disk.reply({.totalBytes = 500'000'000'000});
    makeState();
    state->startOnAppear();
    processQueuedEvents();
    EXPECT_EQ(state->overviewViewModel()->diskSpace().totalBytes, 500'000'000'000);
}

TEST_F(AppStateTest, ItemsAreMovingUntilTheLastOfOverlappingMovesEnds)
{
    makeState();
    QSignalSpy changed(state.get(), &AppState::isMovingItemsChanged);
    std::optional<MovesInProgress::Token> putBack = state->moves().begin();
    std::optional<MovesInProgress::Token> helperRemoval = state->moves().begin();
    putBack.reset();
    EXPECT_TRUE(state->isMovingItems());
    helperRemoval.reset();
    EXPECT_FALSE(state->isMovingItems());
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(AppStateTest, StoppingEndsTheRunningScansAndMonitoringButNotMoves)
{
    makeState();
    appScan.hold();
    files.staleFiles.hold();
    state->startOnAppear();
    MovesInProgress::Token move = state->moves().begin();

    state->stopAll();
    EXPECT_TRUE(std::get<0>(appScan.arguments(0)).stop_requested());
    EXPECT_TRUE(std::get<4>(files.staleFiles.arguments(0)).stop_requested());
    EXPECT_TRUE(pause.waiting().isEmpty());
    EXPECT_TRUE(state->isMovingItems());
}

TEST_F(AppStateTest, WhatAnySectionMovesOrPutsBackReachesTheApplicationsLeftovers)
{
    makeState();
    const LaunchAgentItem agent = test::userLaunchAgent("com.example.editor.updater");
    const QString cache = QStringLiteral("/home/ann/Library/Caches/com.example.editor");
    const QString logs = QStringLiteral("/home/ann/Library/Logs/Editor");
    const InstalledAppItem editor = test::installedApp(QStringLiteral("Editor"), 900);
    publishApps({editor},
                {LeftoverItem(LeftoverCategory::launchAgents, agent.plistURL, std::nullopt, 1, true),
                 LeftoverItem(LeftoverCategory::caches, cache, std::nullopt, 1, true),
                 LeftoverItem(LeftoverCategory::logs, logs, std::nullopt, 1, true)});
    UnusedAppsViewModel &apps = *state->unusedAppsViewModel();
    const auto cached = [&apps, &editor] {
        QStringList urls;
        for (const LeftoverItem &item : apps.leftoverCache().value(editor.id))
            urls << item.url;
        return urls;
    };
    apps.selectApp(editor);
    ASSERT_EQ(cached().size(), 3);

    // Speed removes the updater.
    diagnostics.removal.reply(
        std::optional<TrashedItem>(TrashedItem{agent.plistURL, QStringLiteral("/t/a")}));
    QCoro::waitFor(state->diagnosticsViewModel()->unloadAndTrashLaunchAgent(agent));
    EXPECT_EQ(cached(), (QStringList{cache, logs}));

    // Junk clears the cache.
    publishJunk({test::systemDataItem(SystemDataCategory::userCaches, cache, 1)});
    state->largeFilesViewModel()->prepareTrashReview();
    const std::optional<FileTrashPlan> plan = state->largeFilesViewModel()->takeTrashPlan();
    ASSERT_TRUE(plan);
    files.moveToTrash.reply({.trashedURLs = {cache}, .restorable = {}, .freedBytes = 1, .failures = {}});
    QCoro::waitFor(state->largeFilesViewModel()->moveReviewedItemsToTrash(*plan));
    EXPECT_EQ(cached(), QStringList{logs});
    EXPECT_EQ(apps.leftovers().size(), 1);

    // A put back brings things home: the selected application's leftovers are searched again.
    const qsizetype searches = leftovers.calls();
    putBack.reply({.restored = 1, .failures = {}});
    QCoro::waitFor(state->putBack({TrashedItem{cache, QStringLiteral("/t/b")}}));
    processQueuedEvents();
    EXPECT_EQ(leftovers.calls(), searches + 1);
    EXPECT_EQ(cached().size(), 3);
}

} // namespace
} // namespace tovrel
