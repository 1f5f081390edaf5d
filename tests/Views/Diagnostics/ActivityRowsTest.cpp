/*
 * Checks what the activity rows and tiles give the view: texts, colours, bar lengths, badges,
 * accessible names and quit prompts. Records of processes, groups and launch agents go through
 * builders such as processTableRows, cpuLeaderboardTiles and launchAgentRows, and the tests read
 * the values that come out, with no scene and no view model. Quit prompts are followed one step
 * further, into the texts of the confirmation alerts.
 */
#include "Models/ByteFormatting.h"
#include "Views/Diagnostics/ActivityFigures.h"
#include "Views/Diagnostics/ConfirmationPrompts.h"
#include "Views/Diagnostics/LaunchAgentRow.h"
#include "Views/Diagnostics/LeaderboardTile.h"
#include "Views/Diagnostics/ProcessTableRow.h"
#include "Views/Theme/BadgeTone.h"
#include "Views/Theme/SystemStyle.h"
#include "support/LaunchAgentRecords.h"
#include "support/ProcessRecords.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

#include <limits>

namespace tovrel {
namespace {

using test::sampledProcess;

// A round 100 billion bytes of memory, so each billion is one percent: 18'000'000'000 bytes read
// as 18.0 %.
constexpr quint64 physical = 100'000'000'000;

// Makes a group with fixed pids 10 and 11 and their start ticks, whatever count says; the count
// only feeds processCount. The quit test below relies on those fixed pairs.
ProcessGroupItem group(const char *name, double cpuPercent, quint64 memoryBytes = 0, qint64 count = 1)
{
    ProcessGroupItem item;
    item.id = item.name = QString::fromUtf8(name);
    item.plainEnglishRole = QStringLiteral("Role of ") + item.name;
    item.processCount = count;
    item.totalCPUPercent = cpuPercent;
    item.totalMemoryBytes = memoryBytes;
    item.pids = {10, 11};
    item.pidStartTicks = {1010, 1011};
    item.revealURL = QStringLiteral("/opt/") + item.name;
    item.canUserQuit = true;
    return item;
}

class ActivityRowsTest : public ::testing::Test
{
protected:
    const DSColors colors;
};

TEST_F(ActivityRowsTest, ProcessTableCPUColourFollowsItsThresholds)
{
    // Each limit is tried at its value and just under it: 75 is critical and 74.9 advisory, 25 is
    // advisory and 24.9 plain. NaN, which compares false with any limit, must come out plain too.
    const QList<std::pair<double, QColor>> cases{
        {75, colors.critical},
        {74.9, colors.advisory},
        {25, colors.advisory},
        {24.9, SystemStyle::primaryLabel()},
        {std::numeric_limits<double>::quiet_NaN(), SystemStyle::primaryLabel()}};
    for (const auto &[percent, colour] : cases) {
        EXPECT_EQ(ActivityFigures::processCPUColor(percent, colors), colour) << percent;
    }
}

TEST_F(ActivityRowsTest, CPUBoardScalesToTheLeaderAboveOneHundred)
{
    // Bars are measured against the leader once it passes 100 %, so 50 beside 250 fills 50 / 250 =
    // 0.2.
    const QList<LeaderboardTile> busy = cpuLeaderboardTiles({group("Build", 250), group("Chat", 50)}, colors);
    ASSERT_EQ(busy.size(), 2);
    EXPECT_DOUBLE_EQ(busy[0].barFraction(), 1);
    EXPECT_EQ(busy[0].barColor(), colors.advisory);
    EXPECT_EQ(busy[0].metricText(), QStringLiteral("250.0%"));
    EXPECT_DOUBLE_EQ(busy[1].barFraction(), 0.2);
    EXPECT_EQ(busy[1].barColor(), colors.brandPrimary);
    EXPECT_TRUE(busy[1].secondaryMetric().isEmpty());

    // With the leader under 100 the scale stays at 100, so 40 fills 0.4 and a calm machine does
    // not show a full bar.
    const QList<LeaderboardTile> calm = cpuLeaderboardTiles({group("Chat", 40)}, colors);
    EXPECT_DOUBLE_EQ(calm[0].barFraction(), 0.4);
    EXPECT_TRUE(cpuLeaderboardTiles({}, colors).isEmpty());
}

TEST_F(ActivityRowsTest, BoardBarColoursFollowTheirThresholds)
{
    // The boards have limits of their own: 75 is advisory here, while the process table calls the
    // same figure critical.
    EXPECT_EQ(ActivityFigures::boardCPUColor(75, colors), colors.advisory);
    EXPECT_EQ(ActivityFigures::boardCPUColor(30, colors), colors.brandPrimary);
    EXPECT_EQ(ActivityFigures::boardCPUColor(29.9, colors), colors.brandSecondary);

    // Here the colour goes by the share of physical memory, not by the bar's length: 18 % of it
    // reaches the stronger colour, 17.9 % does not.
    const QList<LeaderboardTile> byApp = ramGroupTiles(
        {group("Large", 0, 18'000'000'000), group("Small", 0, 17'900'000'000)}, physical, colors);
    EXPECT_EQ(byApp[0].barColor(), colors.brandPrimary);
    EXPECT_EQ(byApp[1].barColor(), colors.brandSecondary);
    EXPECT_EQ(byApp[0].secondaryMetric(), QStringLiteral("(18.0%)"));

    // Tiles for single processes change colour earlier than tiles for apps, at 12 % of physical
    // memory and not at 18 %.
    const QList<LeaderboardTile> byPID = ramProcessTiles(
        {sampledProcess(5, "a", 0, 12'000'000'000), sampledProcess(6, "b", 0, 11'900'000'000)}, physical,
        colors);
    EXPECT_EQ(byPID[0].barColor(), colors.brandPrimary);
    EXPECT_EQ(byPID[1].barColor(), colors.brandSecondary);
}

TEST_F(ActivityRowsTest, RAMBoardFillsTheLeaderAndWritesMemoryInTheMemoryStyle)
{
    // The bar compares with the leader and not with physical memory. The larger group has only
    // about 4.3 % of the 100 billion bytes, yet its bar is full, and half its memory gives half a
    // bar.
    const QList<LeaderboardTile> tiles = ramGroupTiles(
        {group("Large", 0, 4 * 1024ULL * 1024 * 1024), group("Half", 0, 2 * 1024ULL * 1024 * 1024)}, physical,
        colors);
    EXPECT_DOUBLE_EQ(tiles[0].barFraction(), 1);
    EXPECT_DOUBLE_EQ(tiles[1].barFraction(), 0.5);
    EXPECT_EQ(tiles[0].metricText(), ByteFormatting::memory(4 * 1024ULL * 1024 * 1024));
    EXPECT_EQ(tiles[0].metricText(), QStringLiteral("4 GB"));
    // Before the first sample nothing divides by zero.
    EXPECT_DOUBLE_EQ(ramGroupTiles({group("Idle", 0, 0)}, 0, colors)[0].barFraction(), 0);
}

TEST_F(ActivityRowsTest, PillCountsProcessesAndAProcessTileNamesItsPID)
{
    EXPECT_EQ(ActivityFigures::processCountPill(1), QStringLiteral("1 proc"));
    EXPECT_EQ(ActivityFigures::processCountPill(2), QStringLiteral("2 procs"));
    EXPECT_EQ(cpuLeaderboardTiles({group("Two", 1, 0, 2)}, colors)[0].pillText(), QStringLiteral("2 procs"));

    // Several processes may share a name, so a process tile puts the pid in its title, and the
    // names of its buttons are built from that title.
    const LeaderboardTile tile = ramProcessTiles({sampledProcess(412, "Mail", 0, 1)}, physical, colors)[0];
    EXPECT_EQ(tile.title(), QStringLiteral("Mail (412)"));
    EXPECT_EQ(tile.pillText(), QStringLiteral("1 proc"));
    EXPECT_EQ(tile.quitAccessibleName(), QStringLiteral("Quit Mail (412)"));
    EXPECT_EQ(tile.revealAccessibleName(), QStringLiteral("Reveal Mail (412)"));
}

TEST_F(ActivityRowsTest, TileQuitsCarryTheIdentityTheTileShowed)
{
    const LeaderboardTile groupTile = cpuLeaderboardTiles({group("Build", 10)}, colors)[0];
    const auto groupPrompt = quitGroupPrompt(groupTile.quitPrompt());
    ASSERT_TRUE(groupPrompt);
    // The two lists are matched by position: pid 10 goes with 1010 and pid 11 with 1011. Sorting
    // or filtering one without the other would pair a process with the wrong start.
    EXPECT_EQ(groupPrompt->pids, (QList<qint32>{10, 11}));
    EXPECT_EQ(groupPrompt->pidStartTicks, (QList<quint64>{1010, 1011}));
    EXPECT_EQ(groupPrompt->name, QStringLiteral("Build"));
    EXPECT_FALSE(groupPrompt->force);

    const LeaderboardTile processTile =
        ramProcessTiles({sampledProcess(412, "Mail", 0, 1)}, physical, colors)[0];
    const auto processPrompt = quitProcessPrompt(processTile.quitPrompt());
    ASSERT_TRUE(processPrompt);
    EXPECT_EQ(processPrompt->pid, 412);
    // The prompt has the bare name and not the tile's title "Mail (412)", since the pid travels in
    // its own field.
    EXPECT_EQ(processPrompt->name, QStringLiteral("Mail"));
    EXPECT_EQ(processPrompt->startTicks, 1412U);
}

TEST_F(ActivityRowsTest, ProcessRowStatusShowsTheFirstThatApplies)
{
    // This process meets two conditions at once, the suspicion flag and state U. The flag must
    // win; the next process has state U alone and shows what would otherwise be read.
    ProcessItem stuck = sampledProcess(1, "stuck");
    stuck.stateCode = QStringLiteral("U");
    stuck.isUnresponsiveSuspected = true;
    ProcessItem waiting = sampledProcess(2, "waiting");
    waiting.stateCode = QStringLiteral("U");
    ProcessItem running = sampledProcess(3, "running");
    running.stateCode = QStringLiteral("R");

    const QList<ProcessTableRow> rows = processTableRows({stuck, waiting, running}, colors);
    EXPECT_EQ(rows[0].statusText(), QStringLiteral("Not Responding"));
    EXPECT_EQ(rows[0].statusTone(), BadgeTone::Critical);
    EXPECT_TRUE(rows[0].isTinted());
    EXPECT_EQ(rows[1].statusText(), QStringLiteral("Kernel Wait"));
    EXPECT_EQ(rows[1].statusTone(), BadgeTone::Advisory);
    EXPECT_FALSE(rows[1].isTinted());
    EXPECT_EQ(rows[2].statusText(), QStringLiteral("Running"));
    EXPECT_EQ(rows[2].statusTone(), ProcessTableRow::plainStatus);
}

TEST_F(ActivityRowsTest, ProcessRowFiguresAndNames)
{
    // 80 % is over the table's limit of 75, hence the critical colour, and 3 * 1024^3 bytes are
    // written as 3 GB because memory counts in powers of 1024.
    const ProcessTableRow row =
        processTableRows({sampledProcess(77, "Editor", 80, 3 * 1024ULL * 1024 * 1024)}, colors)[0];
    EXPECT_EQ(row.cpuText(), QStringLiteral("80.0%"));
    EXPECT_EQ(row.cpuColor(), colors.critical);
    EXPECT_EQ(row.memoryText(), QStringLiteral("3 GB"));
    EXPECT_EQ(row.pidText(), QStringLiteral("77"));
    // The accessible names add the pid so that rows of the same name can be told apart by ear; the
    // tooltip, shown at its own row, leaves it out.
    EXPECT_EQ(row.quitAccessibleName(), QStringLiteral("Quit Editor (PID 77)"));
    EXPECT_EQ(row.forceQuitAccessibleName(), QStringLiteral("Force Quit Editor (PID 77)"));
    EXPECT_EQ(row.revealAccessibleName(), QStringLiteral("Reveal Editor (PID 77)"));
    EXPECT_EQ(row.forceQuitTooltip(), QStringLiteral("Force Quit Editor"));
    const auto forced = quitProcessPrompt(row.quitPrompt(true));
    ASSERT_TRUE(forced);
    EXPECT_TRUE(forced->force);
    EXPECT_EQ(forced->startTicks, 1077U);
}

TEST_F(ActivityRowsTest, NamesChosenByWhoeverStartedTheProcessShowEveryHidingCharacter)
{
    // An override that would make "Mail" + "exe.txt" read "Mailtxt.exe", and a line break.
    const char *name = "Mail\u202Etxt.exe\nx";
    const QString shown = QStringLiteral("Mail\\u{202E}txt.exe\\u{000A}x");

    const ProcessTableRow row = processTableRows({sampledProcess(77, name)}, colors)[0];
    EXPECT_EQ(row.name(), shown);
    EXPECT_EQ(row.quitAccessibleName(), "Quit " + shown + " (PID 77)");
    EXPECT_EQ(row.forceQuitAccessibleName(), "Force Quit " + shown + " (PID 77)");
    EXPECT_EQ(row.revealAccessibleName(), "Reveal " + shown + " (PID 77)");
    EXPECT_EQ(row.forceQuitTooltip(), "Force Quit " + shown);
    // The prompt keeps the real name; the alert shows it.
    const auto prompt = quitProcessPrompt(row.quitPrompt(false));
    ASSERT_TRUE(prompt);
    // The escaping happens only where the name is displayed. An escaped name in the prompt would
    // be escaped text posing as the real one, so the prompt is compared with the raw string.
    EXPECT_EQ(prompt->name, QString::fromUtf8(name));
    EXPECT_EQ(confirmationTexts(*prompt).message, "Send a clean quit request to " + shown + " (PID 77)?");

    const LeaderboardTile groupTile(group(name, 50), {});
    EXPECT_EQ(groupTile.title(), shown);
    EXPECT_EQ(groupTile.quitAccessibleName(), "Quit " + shown);
    const auto groupPrompt = quitGroupPrompt(groupTile.quitPrompt());
    ASSERT_TRUE(groupPrompt);
    EXPECT_EQ(confirmationTexts(*groupPrompt).actionTitle, "Quit " + shown);
    EXPECT_EQ(LeaderboardTile(sampledProcess(78, name), {}).title(), shown + " (78)");

    LaunchAgentItem agent = test::userLaunchAgent(name);
    // U+2067 starts a right-to-left isolate and U+200B is a zero-width space. Neither leaves a
    // mark of its own, so the program path needs the same treatment as the label.
    agent.programPath = QStringLiteral("/opt/\u2067bin/\u200Bsync");
    const LaunchAgentRow agentRow = launchAgentRows({agent}, {}, colors)[0];
    EXPECT_EQ(agentRow.label(), shown);
    EXPECT_EQ(agentRow.program(), QStringLiteral("/opt/\\u{2067}bin/\\u{200B}sync"));
    EXPECT_EQ(agentRow.removeAccessibleName(), "Disable & Trash " + shown);
    EXPECT_EQ(agentRow.revealAccessibleName(), "Reveal " + shown);
    EXPECT_EQ(confirmationTexts(agent).message,
              "This will unload '" + shown + "' from launchd and move " + shown + ".plist to the Trash.");
}

TEST_F(ActivityRowsTest, ProcessTableShowsAtMostEightyRows)
{
    QList<ProcessItem> many;
    for (qint32 pid = 1; pid <= 100; ++pid) {
        many.append(sampledProcess(pid, "p"));
    }
    // The builder keeps the order it is given and cuts after 80, so the last row is pid 80.
    // Sorting has to be done before the rows are built, or the cut would drop the wrong processes.
    const QList<ProcessTableRow> rows = processTableRows(many, colors);
    ASSERT_EQ(rows.size(), 80);
    EXPECT_EQ(rows.last().pid(), 80);
    EXPECT_TRUE(processTableRows({}, colors).isEmpty());
}

TEST_F(ActivityRowsTest, AgentRowsShowScopeStateAndWhetherTheyCanBeRemoved)
{
    // Four agents cover the four status texts: one running, one disabled in its property list, one
    // not loaded and one loaded but idle.
    LaunchAgentItem own = test::userLaunchAgent("com.example.sync");
    own.loadedPID = 812;
    own.runAtLoad = own.keepAlive = true;
    own.programPath = QStringLiteral("/opt/sync/bin/sync");
    LaunchAgentItem apple = test::userLaunchAgent("com.apple.helper");
    apple.isAppleItem = true;
    apple.isDisabledInPlist = true;
    LaunchAgentItem machine = test::userLaunchAgent("org.example.machine");
    // Not owned by the user, which changes the icon and its colour and rules out removal. The path
    // under /Library is what its program line falls back on.
    machine.isUserOwned = false;
    machine.id = machine.plistURL = QStringLiteral("/Library/LaunchAgents/org.example.machine.plist");
    LaunchAgentItem idle = test::userLaunchAgent("com.example.idle");
    idle.lastExitStatus = 0;

    // The second argument holds the ids of agents being removed. Only the idle one is in it, so it
    // alone reports isRemoving().
    const QList<LaunchAgentRow> rows = launchAgentRows({own, apple, machine, idle}, {idle.id}, colors);
    EXPECT_EQ(rows[0].scopeSymbol(), QStringLiteral("person.badge.clock"));
    EXPECT_EQ(rows[0].scopeColor(), colors.brandPrimary);
    EXPECT_EQ(rows[0].statusText(), QStringLiteral("Running (PID 812)"));
    EXPECT_EQ(rows[0].statusTone(), BadgeTone::Accent);
    EXPECT_EQ(rows[0].program(), QStringLiteral("/opt/sync/bin/sync"));
    EXPECT_TRUE(rows[0].canRemove());
    EXPECT_EQ(rows[0].removeAccessibleName(), QStringLiteral("Disable & Trash com.example.sync"));
    EXPECT_EQ(rows[0].revealAccessibleName(), QStringLiteral("Reveal com.example.sync"));

    // The system's own agent in the user's folder: the user's icon, but no removal.
    EXPECT_EQ(rows[1].scopeSymbol(), QStringLiteral("person.badge.clock"));
    EXPECT_FALSE(rows[1].canRemove());
    EXPECT_EQ(rows[1].statusText(), QStringLiteral("Disabled"));
    EXPECT_EQ(rows[1].statusTone(), BadgeTone::Neutral);

    EXPECT_EQ(rows[2].scopeSymbol(), QStringLiteral("building.2"));
    EXPECT_EQ(rows[2].scopeColor(), SystemStyle::secondaryLabel());
    EXPECT_FALSE(rows[2].canRemove());
    EXPECT_EQ(rows[2].statusText(), QStringLiteral("Not Loaded"));
    EXPECT_EQ(rows[2].statusTone(), BadgeTone::Advisory);
    // Without a program the property list stands in the program line.
    EXPECT_EQ(rows[2].program(), machine.plistURL);

    // An exit status without a running pid reads as loaded and idle; the agent before it has
    // neither and reads "Not Loaded".
    EXPECT_EQ(rows[3].statusText(), QStringLiteral("Loaded (Idle)"));
    EXPECT_EQ(rows[3].statusTone(), BadgeTone::Advisory);
    EXPECT_TRUE(rows[3].isRemoving());
    EXPECT_FALSE(rows[0].isRemoving());
}

} // namespace
} // namespace tovrel
