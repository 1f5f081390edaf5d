/*
 * Checks the texts and screens of the home page's presenter in two ways. The first tests call its
 * static text functions with plain values, so they need no application state. The later ones
 * attach a presenter to the fixture's application state and drive it through a scan, reading
 * screen, title and button text after each step. What the presenter shows comes from two sides:
 * the state reports scans and disk figures, while stage, progress and next section are set on the
 * presenter directly. The state must therefore exist before the presenter is attached.
 */
#include "Views/Overview/OverviewPresenter.h"

#include "support/AppRecords.h"
#include "support/AppStateFixture.h"
#include "support/FileFindingRecords.h"
#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

// The kind decides first and progress matters only for kinds without a scan text of their own:
// apps at 0.9 still names its scan, while home reads "Getting started" at 0.5 and "Finishing up"
// at 0.75.
TEST(OverviewPresenter, StageTextNamesTheScanOrHowFarItGot)
{
    EXPECT_EQ(OverviewPresenter::stageText(GlassKind::junk, 0.06), "Looking for junk");
    EXPECT_EQ(OverviewPresenter::stageText(GlassKind::system, 0.06), "Measuring System Data");
    EXPECT_EQ(OverviewPresenter::stageText(GlassKind::apps, 0.9), "Checking your apps");
    EXPECT_EQ(OverviewPresenter::stageText(GlassKind::files, 0.06), "Finding old files");
    EXPECT_EQ(OverviewPresenter::stageText(GlassKind::home, 0.5), "Getting started");
    EXPECT_EQ(OverviewPresenter::stageText(GlassKind::home, 0.75), "Finishing up");
    EXPECT_EQ(OverviewPresenter::stageText(GlassKind::speed, 1), "Finishing up");
}

TEST(OverviewPresenter, DiskTextWaitsForTheFiguresAndNeverGoesBelowZero)
{
    EXPECT_EQ(OverviewPresenter::diskText({}), "Ready to scan");
    DiskSpaceInfo disk;
    disk.totalBytes = 500'000'000'000;
    disk.availableImportantBytes = 123'400'000'000;
    EXPECT_EQ(OverviewPresenter::diskText(disk), "123.4 GB free");
    // A negative amount is shown as zero, so the text never carries a minus sign.
    disk.availableImportantBytes = -1;
    EXPECT_EQ(OverviewPresenter::diskText(disk), "Zero KB free");
}

TEST(OverviewPresenter, ButtonAndProgressTexts)
{
    EXPECT_EQ(OverviewPresenter::startText(NavigationSection::junk), "Start with junk");
    EXPECT_EQ(OverviewPresenter::startText(NavigationSection::unusedApps), "Review unused apps");
    EXPECT_EQ(OverviewPresenter::startText(NavigationSection::largeFiles), "Review old files");
    EXPECT_EQ(OverviewPresenter::progressDescription(0.06), "6 percent");
    // The fraction is cut, not rounded: 0.755 is 75.5 percent and reads 75. Rounding up could
    // announce 100 percent before the scan is done.
    EXPECT_EQ(OverviewPresenter::progressDescription(0.755), "75 percent");
    EXPECT_EQ(OverviewPresenter::progressDescription(1), "100 percent");
}

TEST(OverviewPresenter, ResultTitleTellsWhatCanBeClearedOrThatAllIsClean)
{
    EXPECT_EQ(OverviewPresenter::resultTitle(NavigationSection::junk, 1'200'000'000, true),
              "1.2 GB to clear");
    // The section decides the wording, not the byte count: with a section given, zero bytes still
    // reads as an amount to clear. Without one, the last argument chooses between the two closing
    // texts.
    EXPECT_EQ(OverviewPresenter::resultTitle(NavigationSection::largeFiles, 0, false), "Zero KB to clear");
    EXPECT_EQ(OverviewPresenter::resultTitle(std::nullopt, 0, true), "All clean");
    EXPECT_EQ(OverviewPresenter::resultTitle(std::nullopt, 0, false), "Your apps look good");
}

class OverviewPresenterStates : public test::AppStateFixture
{
protected:
    void makePresenter()
    {
        makeState();
        // The presenter gets a plain pointer to the fixture's state. As a member of the derived
        // fixture it is destroyed before the base's members, so the pointer does not outlive what
        // it refers to.
        presenter.setAppState(state.get());
    }

    OverviewPresenter presenter;
};

TEST_F(OverviewPresenterStates, ReadyThenScanningThenTheResult)
{
    makePresenter();
    EXPECT_EQ(presenter.screen(), OverviewPresenter::Ready);
    EXPECT_EQ(presenter.title(), "Ready to scan");
    EXPECT_FALSE(presenter.offersIncludeFolders());

    // Holding the application scan before scan() keeps the presenter on the Scanning screen while
    // stage and progress are tried; finishSystemPart below brings the result.
    appScan.hold();
    presenter.scan();
    EXPECT_EQ(appScans(), 1);
    EXPECT_EQ(presenter.screen(), OverviewPresenter::Scanning);
    EXPECT_EQ(presenter.title(), "Getting started");
    presenter.setStage(GlassKind::apps);
    EXPECT_EQ(presenter.title(), "Checking your apps");
    presenter.setProgress(0.755);
    EXPECT_EQ(presenter.progressDescription(), "75 percent");

    finishSystemPart({test::installedApp(QStringLiteral("Idle"), 2'000'000, daysAgo(200))});
    // The next section has to be set before the title is read: without one the title would be a
    // closing text, not the 2 MB of the idle application.
    presenter.setNext(NavigationSection::unusedApps);
    EXPECT_EQ(presenter.screen(), OverviewPresenter::Result);
    EXPECT_EQ(presenter.title(), "2 MB to clear");
    EXPECT_EQ(presenter.startText(), "Review unused apps");
}

// Home has results once an application scan has published, even with no applications in the home.
TEST_F(OverviewPresenterStates, AScanWithoutApplicationsStillGivesAResult)
{
    access = FullDiskAccessStatus::denied;
    makePresenter();
    state->continueWithLimitedAccess(false);
    finishSystemPart();
    EXPECT_EQ(presenter.screen(), OverviewPresenter::Result);
    // With access denied the title speaks of the applications alone, and includeFolders() leads to
    // the access onboarding. No next section is set, so the button text is empty.
    EXPECT_EQ(presenter.title(), "Your apps look good");
    EXPECT_EQ(presenter.startText(), "");
    EXPECT_TRUE(presenter.offersIncludeFolders());

    presenter.includeFolders();
    EXPECT_TRUE(state->showsFullDiskAccessOnboarding());
}

TEST_F(OverviewPresenterStates, AllCleanOnceTheOldFilesWereLookedAt)
{
    makePresenter();
    presenter.scan();
    finishSystemPart();
    EXPECT_EQ(presenter.title(), "All clean");

    // The spy starts after the result is up, so it counts only what follows. Late stage or
    // progress values must not disturb the title of a finished scan.
    QSignalSpy titles(&presenter, &OverviewPresenter::titleChanged);
    presenter.setProgress(0.5);
    presenter.setStage(GlassKind::junk);
    EXPECT_EQ(titles.count(), 0);
}

TEST_F(OverviewPresenterStates, FreeSpaceFollowsTheDiskFigures)
{
    makePresenter();
    SystemTelemetrySnapshot sample;
    sample.disk.totalBytes = 500'000'000'000;
    sample.disk.availableImportantBytes = 42'000'000'000;
    state->overviewViewModel()->applyTelemetrySnapshot(sample);
    // Before a scan the title is the disk text itself, so a telemetry sample changes both
    // together.
    EXPECT_EQ(presenter.title(), "42 GB free");
    EXPECT_EQ(presenter.diskText(), "42 GB free");
}

} // namespace
} // namespace tovrel
