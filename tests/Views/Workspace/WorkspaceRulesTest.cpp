/*
 * Checks the workspace's rules as plain functions and value types, with no controller, pause or
 * event loop involved. Scan activity goes through runningStages() to a list of objects,
 * scanStage() picks one of them by the tick count, and shownObject() puts that choice on Home
 * while a scan runs. Separate rules turn a window into a layout, processor load into a needle
 * position, findings into a next step, and byte counts into dock badges. Where a rule has many
 * boundary values, a table pairs the inputs with the expected result.
 */
#include "Views/Workspace/WorkspaceRules.h"
#include "Views/Workspace/DockEntry.h"
#include "Views/Workspace/WorkspaceLayout.h"

#include "support/QtPrinting.h"

#include <limits>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using namespace WorkspaceRules;

// In these cases the object's side is half the window's height, up to 440: 780 gives 390 and 1000
// gives 440. On Home the centre lies half a side below the top, 44 + 195 = 239. The page starts 14
// above the object's lower edge, 44 + 390 - 14 = 420, and fills the rest, 780 - 420 = 360.
TEST(WorkspaceLayout, SizesTheObjectAndPlacesItAndThePageForTheWindow)
{
    struct Case
    {
        QSizeF window;
        NavigationSection section;
        // Values are listed as side, top, object centre, Home padding and page frame.
        WorkspaceLayout expected;
    };
    // A side column starts 24 right of the middle and is 188 shorter than the window. Its width is
    // half the window less 60, up to 440, so 980 gives 430. The object's centre lies 270 left of
    // the middle, but at least half a side plus 24 from the left edge: at a width of 1000, 230 is
    // raised to 220 + 24 = 244.
    const QList<Case> cases{
        // The smallest window: the Home page starts 380 points down.
        {{980, 700}, NavigationSection::overview, {350, 44, {490, 219}, 380, QRectF(0, 380, 980, 320)}},
        // The raw top of 36 is raised to 44.
        {{1200, 780}, NavigationSection::overview, {390, 44, {600, 239}, 420, QRectF(0, 420, 1200, 360)}},
        {{1200, 1000}, NavigationSection::overview, {440, 121, {600, 341}, 547, QRectF(0, 547, 1200, 453)}},
        // The side column: the object in the left half, the page from the middle.
        {{1200, 780}, NavigationSection::junk, {390, 44, {330, 342}, 420, QRectF(624, 40, 440, 592)}},
        // Half the object and its margin are wider than the window's half less 270.
        {{1000, 880}, NavigationSection::diagnostics, {440, 61, {244, 392}, 487, QRectF(524, 40, 440, 692)}},
        {{980, 700}, NavigationSection::junk, {350, 44, {220, 302}, 380, QRectF(514, 40, 430, 512)}},
        {{1200, 780}, NavigationSection::unusedApps, {390, 44, {600, 239}, 420, QRectF(0, 0, 1200, 780)}},
    };
    for (const Case &test : cases) {
        // Section and height together tell the cases apart, so a failure names the row it came
        // from.
        SCOPED_TRACE(rawValue(test.section).toStdString() + " " + std::to_string(test.window.height()));
        const WorkspaceLayout layout = WorkspaceLayout::of(test.window, test.section);
        EXPECT_EQ(layout.side, test.expected.side);
        EXPECT_EQ(layout.top, test.expected.top);
        EXPECT_EQ(layout.objectCentre, test.expected.objectCentre);
        EXPECT_EQ(layout.homePadding, test.expected.homePadding);
        EXPECT_EQ(layout.pageFrame, test.expected.pageFrame);
    }
    // The frame is the centre less half the side: 330 - 195 = 135 and 342 - 195 = 147.
    EXPECT_EQ(WorkspaceLayout::of({1200, 780}, NavigationSection::junk).objectFrame(),
              QRectF(135, 147, 390, 390));
}

TEST(WorkspaceRules, StagesTakeTurnsEveryStepOverTheScansStillRunning)
{
    const ScanActivity systemDataAndApps{.isScanningSystemData = true, .isScanningApps = true};
    const QList<GlassKind> stages = runningStages(systemDataAndApps);
    // System Data contributes two stages, junk and system, while the application scan contributes
    // one.
    EXPECT_EQ(stages, (QList<GlassKind>{GlassKind::junk, GlassKind::system, GlassKind::apps}));
    QList<GlassKind> shown;
    // Tick 0 shows Home. After it, tick n takes stage (n - 1) modulo 3, so tick 4 is back at junk
    // and tick 5 shows system.
    for (int tick = 0; tick <= 5; ++tick) {
        shown << scanStage(stages, tick);
    }
    EXPECT_EQ(shown, (QList<GlassKind>{GlassKind::home, GlassKind::junk, GlassKind::system, GlassKind::apps,
                                       GlassKind::junk, GlassKind::system}));

    // The System Data scan ends at step 5: the cycle goes on over the applications by the same count.
    const QList<GlassKind> appsOnly = runningStages({.isScanningApps = true});
    // With one stage left, (5 - 1) modulo 1 is 0, so the unchanged count still lands on a valid
    // entry.
    EXPECT_EQ(scanStage(appsOnly, 5), GlassKind::apps);
    // Old files and duplicates share one stage: either of them, or both together, give a single
    // files entry.
    EXPECT_EQ(runningStages({.isScanningStale = true, .isScanningDuplicates = true}),
              QList<GlassKind>{GlassKind::files});
    EXPECT_EQ(runningStages({.isScanningDuplicates = true}), QList<GlassKind>{GlassKind::files});
    // An empty list has nothing to take turns over, so Home is shown whatever the tick.
    EXPECT_EQ(scanStage({}, 3), GlassKind::home);
}

TEST(WorkspaceRules, ProgressCountsTheFinishedScansAndOnlyTheAppScanWithoutAccess)
{
    struct Case
    {
        FullDiskAccessStatus access;
        ScanActivity scans;
        double expected;
    };
    // The four flags are the four scans, all running. In the rows below, a flag that isn't named
    // stays false and counts as finished.
    const ScanActivity everything{true, true, true, true};
    // With access the result is the finished scans over four: one still running gives 0.75, two
    // give 0.5. Without access the application scan alone decides. When nothing that counts has
    // finished, 0.06 stands in for 0, so the progress shown is not empty.
    const QList<Case> cases{
        {FullDiskAccessStatus::granted, everything, 0.06},
        {FullDiskAccessStatus::granted, {.isScanningApps = true}, 0.75},
        {FullDiskAccessStatus::granted, {.isScanningSystemData = true, .isScanningStale = true}, 0.5},
        {FullDiskAccessStatus::granted, {}, 1},
        {FullDiskAccessStatus::denied, everything, 0.06},
        // The folders do not count without access, even when asked for.
        {FullDiskAccessStatus::denied, {.isScanningSystemData = true}, 1},
        {FullDiskAccessStatus::unknown, {}, 1},
    };
    for (const Case &test : cases) {
        EXPECT_DOUBLE_EQ(scanProgress(test.access, test.scans), test.expected);
    }
}

TEST(WorkspaceRules, ObjectFollowsTheSectionTheTopicAndTheScan)
{
    const auto shown = [](NavigationSection section, SpeedTopic topic = SpeedTopic::processor,
                          bool isScanning = false) {
        // The scan stage is fixed to apps, an object that none of the sections below shows by
        // itself, so apps in a result proves that the stage was used.
        return shownObject(section, topic, isScanning, GlassKind::apps);
    };
    EXPECT_EQ(shown(NavigationSection::overview), GlassKind::home);
    EXPECT_EQ(shown(NavigationSection::overview, SpeedTopic::processor, true), GlassKind::apps);
    // A running scan replaces the object on Home only; Junk keeps its own.
    EXPECT_EQ(shown(NavigationSection::junk, SpeedTopic::processor, true), GlassKind::junk);
    EXPECT_EQ(shown(NavigationSection::unusedApps), std::nullopt);
    EXPECT_EQ(shown(NavigationSection::largeFiles), std::nullopt);
    EXPECT_EQ(shown(NavigationSection::diagnostics, SpeedTopic::processor), GlassKind::speed);
    EXPECT_EQ(shown(NavigationSection::diagnostics, SpeedTopic::memory), GlassKind::memory);
    EXPECT_EQ(shown(NavigationSection::diagnostics, SpeedTopic::heat), GlassKind::thermal);
    EXPECT_EQ(shown(NavigationSection::diagnostics, SpeedTopic::startup), GlassKind::launch);
}

TEST(WorkspaceRules, NeedleIsTheActiveShareUpToAFullLoad)
{
    const auto needleFor = [](double user, double system) {
        CPUMetrics cpu = CPUMetrics::empty();
        cpu.userPercent = user;
        cpu.systemPercent = system;
        return needle(cpu);
    };
    // A load that is not a number rests the needle at 0, as a negative one does, so neither
    // reaches the drawing.
    EXPECT_EQ(needleFor(std::numeric_limits<double>::quiet_NaN(), 0), 0);
    EXPECT_EQ(needleFor(-5, 0), 0);
    EXPECT_DOUBLE_EQ(needleFor(30, 20), 0.5);
    // The sum of 150 percent is cut to a full load.
    EXPECT_EQ(needleFor(120, 30), 1);
    // Loads that differ below the figure shown leave the needle where it is.
    EXPECT_EQ(needleFor(30.2, 20.1), needleFor(29.9, 19.8));
    // The sum 50.7 rounds to 51 percent.
    EXPECT_DOUBLE_EQ(needleFor(30.3, 20.4), 0.51);
}

TEST(WorkspaceRules, NextStepSuggestsJunkThenAppsThenFiles)
{
    // The flags stand for junk, applications and files in that order, and the first one set wins.
    // With none set there is no suggestion.
    EXPECT_EQ(nextStep({true, true, true}), NavigationSection::junk);
    EXPECT_EQ(nextStep({false, true, true}), NavigationSection::unusedApps);
    EXPECT_EQ(nextStep({false, false, true}), NavigationSection::largeFiles);
    EXPECT_EQ(nextStep({}), std::nullopt);
}

// The bin shows emptied only where the Junk page says "No junk left", or once its dots have fallen.
TEST(WorkspaceRules, BinShowsEmptiedOnlyWhenTheJunkPageSaysNoJunkLeft)
{
    // The baseline of a finished scan that found nothing: flags not named stay false. Each case
    // below copies it and changes only what it tests.
    const JunkPageInputs nothingLeft{.hasCompletedSystemDataScan = true,
                                     .access = FullDiskAccessStatus::granted};
    EXPECT_TRUE(isEmptied(false, NavigationSection::junk, nothingLeft));
    EXPECT_FALSE(isEmptied(false, NavigationSection::overview, nothingLeft));
    // Fallen dots count on any page, so Home shows the emptied bin here too.
    EXPECT_TRUE(isEmptied(true, NavigationSection::overview, nothingLeft));

    // During the first scan no System Data result has come in: the page is looking for junk.
    JunkPageInputs firstScan = nothingLeft;
    firstScan.hasCompletedSystemDataScan = false;
    // A finished old-file scan doesn't stand in for the System Data result, so the bin is not yet
    // emptied.
    firstScan.hasCompletedStaleScan = true;
    EXPECT_FALSE(isEmptied(false, NavigationSection::junk, firstScan));
    JunkPageInputs scanningAgain = nothingLeft;
    scanningAgain.isScanningSystemData = true;
    EXPECT_FALSE(isEmptied(false, NavigationSection::junk, scanningAgain));
    JunkPageInputs found = nothingLeft;
    found.hasSystemDataItems = true;
    EXPECT_FALSE(isEmptied(false, NavigationSection::junk, found));
    // Without access and before an old-file result, the page asks for access instead.
    JunkPageInputs asksForAccess = nothingLeft;
    asksForAccess.access = FullDiskAccessStatus::denied;
    EXPECT_FALSE(isEmptied(false, NavigationSection::junk, asksForAccess));
    // Once an old-file result exists, the page no longer asks for access, and the bin counts as
    // emptied even though access is still denied.
    asksForAccess.hasCompletedStaleScan = true;
    EXPECT_TRUE(isEmptied(false, NavigationSection::junk, asksForAccess));
}

TEST(DockEntry, BadgeShowsFromOneByteWithItsDescription)
{
    struct Case
    {
        qint64 bytes;
        QString badge;
        QString description;
    };
    // Zero and negative sizes give neither badge nor description. One byte is the smallest size
    // shown, in the singular, and larger sizes use decimal units: 1'200'000'000 bytes read as 1.2
    // GB.
    const QList<Case> cases{
        {0, QString(), QString()},
        {-5, QString(), QString()},
        {1, QStringLiteral("1 byte"), QStringLiteral("1 byte to review")},
        {1'200'000'000, QStringLiteral("1.2 GB"), QStringLiteral("1.2 GB to review")},
    };
    for (const Case &test : cases) {
        const DockEntry entry = DockEntry::of(NavigationSection::largeFiles, test.bytes);
        EXPECT_EQ(entry.badge, test.badge);
        EXPECT_EQ(entry.accessibleDescription, test.description);
    }
}

TEST(DockEntry, EachSectionHasItsTitleIconAndFrameKeyJunkAsTheBin)
{
    QStringList described;
    // Walking allCases() means that a section added to the enumeration lengthens the list and
    // fails the comparison until its entry is written down here.
    for (const NavigationSection section : allCases<NavigationSection>()) {
        const DockEntry entry = DockEntry::of(section, 0);
        described << entry.section + QLatin1Char(' ') + entry.title + QLatin1Char(' ') + entry.icon +
                         QLatin1Char(' ') + entry.frameKey;
    }
    // Each text holds the section, title, icon and frame key. The key repeats the section's raw
    // value except for junk, whose frame is found under "bin".
    EXPECT_EQ(described,
              (QStringList{"overview Home Glass/icon-home overview", "junk Junk Glass/icon-junk bin",
                           "unusedApps Apps Glass/icon-apps unusedApps",
                           "largeFiles Files Glass/icon-files largeFiles",
                           "diagnostics Speed Glass/icon-speed diagnostics"}));
}

} // namespace
} // namespace tovrel
