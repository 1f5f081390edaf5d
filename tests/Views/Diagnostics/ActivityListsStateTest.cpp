/*
 * Tests the state behind the activity lists and the handling of diagnostic actions, both without a
 * QML scene. In the first fixture a prepared sample goes into the fake process service, the view
 * model takes it in, and the tests read the rows, tiles and findings the lists then give. Row
 * controls are followed the other way, from a pid or key to the prompt left pending on the view
 * model. The second fixture runs handleDiagnosticAction on a whole application state and records
 * which section was selected when the sheet was told to leave.
 */
#include "Views/Diagnostics/ActivityListsState.h"

#include "Views/Diagnostics/ConfirmationPrompts.h"
#include "Views/Diagnostics/DiagnosticActionHandler.h"
#include "support/AppStateFixture.h"
#include "support/FakeDiagnosticsServices.h"
#include "support/LaunchAgentRecords.h"
#include "support/ManualPause.h"
#include "support/ProcessRecords.h"
#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"
#include "support/RecordingLinkOpener.h"
#include "support/Views/FakeFileManager.h"
#include "support/Views/RecordedSettingsLinks.h"
#include "support/Views/SpeedSample.h"

#include <QPersistentModelIndex>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tovrel {
namespace {

using test::sampledProcess;
using namespace DiagnosticActionKindCase;

ProcessMonitorService::Sample sampleOf(QList<ProcessItem> processes, QList<ProcessGroupItem> groups)
{
    ProcessMonitorService::Sample sample;
    sample.processes = std::move(processes);
    sample.groups = std::move(groups);
    return sample;
}

// The lists over a view model of fake services; publish() takes one sample.
class ActivityListsStateTest : public ::testing::Test, protected test::FakeDiagnosticsServices
{
protected:
    ActivityListsStateTest() { lists.setViewModel(&viewModel); }

    void publish(QList<ProcessItem> sampled, QList<ProcessGroupItem> groups = {})
    {
        // The fake's answer has to be in place before the refresh asks for it. Tests read the
        // lists straight after publish() without running the event loop, so the sample must reach
        // them within this call.
        FakeDiagnosticsServices::processes.reply(sampleOf(std::move(sampled), std::move(groups)));
        viewModel.refreshSample();
    }

    // Gives the pids in the order shown, so one comparison checks both which rows are there and
    // how they are sorted.
    QList<qint32> shownPIDs() const
    {
        QList<qint32> pids;
        for (const ProcessTableRow &row : lists.processRows()) {
            pids.append(row.pid());
        }
        return pids;
    }

    // The order of these members matters: the view model's initialiser uses pause and moves, so
    // they come first, and lists comes last so that it is destroyed before the view model it
    // points to.
    test::ManualPause pause;
    MovesInProgress moves;
    DiagnosticsViewModel viewModel{seams(), moves, {}, pause.pause()};
    test::RecordedSettingsLinks settingsLinks;
    ActivityListsState lists;
};

TEST_F(ActivityListsStateTest, TableShowsTheFirstEightyMatchesAndNothingWithoutOne)
{
    QList<ProcessItem> many;
    for (qint32 pid = 1; pid <= 100; ++pid) {
        // CPU equals the pid, so the descending order starts at 100 and the cut after 80 rows
        // leaves out pids 20 to 1.
        many.append(sampledProcess(pid, "worker", pid));
    }
    publish(many);
    EXPECT_EQ(lists.processRows().size(), 80);
    EXPECT_EQ(lists.processRows().first().pid(), 100); // CPU, highest first

    viewModel.setProcessSearchText(QStringLiteral("nothing like it"));
    EXPECT_TRUE(lists.processRows().isEmpty());
}

TEST_F(ActivityListsStateTest, AProcessInTwoSamplesKeepsItsRow)
{
    publish({sampledProcess(10, "a", 5), sampledProcess(20, "b", 1)});
    QAbstractItemModel *model = lists.processRowsModel();
    // Row 1 is pid 20, the lower CPU of the two. A persistent index follows its row through
    // inserts and moves but becomes invalid on a model reset, so it shows whether the row itself
    // survived.
    const QPersistentModelIndex kept(model->index(1, 0));
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);

    publish({sampledProcess(30, "c", 9), sampledProcess(20, "b", 2), sampledProcess(10, "a", 5)});
    EXPECT_EQ(resets.count(), 0);
    ASSERT_TRUE(kept.isValid());
    // Pid 30 came in at the top with 9 %, so the kept index now points at row 2, still pid 20.
    EXPECT_EQ(lists.processRows()[kept.row()].pid(), 20);
    EXPECT_EQ(shownPIDs(), (QList<qint32>{30, 10, 20}));
}

// Under the pointer or an open alert, samples update the rows in place but keep their order, new
// processes joining at the end; a new sort applies at once, and once nothing holds the table the latest
// order shows.
TEST_F(ActivityListsStateTest, TheTableHoldsItsOrderUnderThePointerAndAnAlert)
{
    publish({sampledProcess(10, "a", 5), sampledProcess(20, "b", 1)});
    const QList<ProcessItem> reordered = {sampledProcess(30, "c", 9), sampledProcess(20, "b", 7),
                                          sampledProcess(10, "a", 2)};

    lists.setTableHovered(true);
    // By CPU the new sample would read 30, 20, 10 (9, 7 and 2 %). Held, it stays 10, 20, with the
    // new pid 30 added at the end.
    publish(reordered);
    EXPECT_EQ(shownPIDs(), (QList<qint32>{10, 20, 30}));
    // Row 1 is pid 20, and reordered[1] is its new record at 7 %, so this shows the figure
    // changing while the order is held.
    EXPECT_EQ(lists.processRows()[1].cpuText(), ProcessTableRow(reordered[1], {}).cpuText());
    lists.setTableHovered(false);
    EXPECT_EQ(shownPIDs(), (QList<qint32>{30, 20, 10}));

    // The pending prompt now holds the order in place of the pointer. In the next sample pid 10
    // jumps to 50 % and would lead the table, yet it stays last.
    lists.quitProcess(10, false);
    ASSERT_TRUE(viewModel.pendingQuitPrompt().isValid());
    publish({sampledProcess(10, "a", 50), sampledProcess(20, "b", 7), sampledProcess(30, "c", 9)});
    EXPECT_EQ(shownPIDs(), (QList<qint32>{30, 20, 10}));
    // Choosing a column breaks through the hold: by pid upwards first, then by CPU downwards
    // again, where 50, 9 and 7 % give 10, 30, 20.
    viewModel.toggleProcessSort(ProcessSortOption::pid);
    EXPECT_EQ(shownPIDs(), (QList<qint32>{10, 20, 30}));
    viewModel.toggleProcessSort(ProcessSortOption::cpu);
    EXPECT_EQ(shownPIDs(), (QList<qint32>{10, 30, 20}));
    publish(reordered);
    EXPECT_EQ(shownPIDs(), (QList<qint32>{10, 30, 20}));
    // Clearing the prompt releases the table, which then takes the order of the last sample, 9, 7
    // and 2 %, without a new one being published.
    viewModel.setPendingQuitPrompt({});
    EXPECT_EQ(shownPIDs(), (QList<qint32>{30, 20, 10}));
}

// A closed sheet's lists take in nothing, so their rows look up no icon; shown again, they show the
// latest sample at once.
TEST_F(ActivityListsStateTest, AHiddenSheetsListsTakeInNothingUntilShownAgain)
{
    publish({sampledProcess(10, "a", 5)}, {test::speedGroup("a", 5, {10})});
    // Set before hiding, so the check below shows that hiding the lists also ends the hover and
    // with it the hold on the order.
    lists.setTableHovered(true);
    lists.setShown(false);
    EXPECT_FALSE(lists.isTableHovered());
    // QSignalSpy can be neither copied nor moved, so the vector holds pointers. The spies are made
    // after setShown(false), so changes caused by the hiding itself are not counted.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (QAbstractItemModel *model : {lists.processRowsModel(), lists.cpuTilesModel(), lists.ramTilesModel(),
                                      lists.findingsModel(), lists.agentRowsModel()}) {
        const auto spyOn = [&](auto change) { spies.push_back(std::make_unique<QSignalSpy>(model, change)); };
        spyOn(&QAbstractItemModel::dataChanged);
        spyOn(&QAbstractItemModel::rowsInserted);
        spyOn(&QAbstractItemModel::rowsRemoved);
        spyOn(&QAbstractItemModel::rowsMoved);
        spyOn(&QAbstractItemModel::layoutChanged);
    }
    publish({sampledProcess(20, "b", 9), sampledProcess(10, "a", 7)},
            {test::speedGroup("b", 9, {20}), test::speedGroup("a", 7, {10})});
    // The direction stays descending when the sort is set this way, so the order expected on
    // showing again is 20 before 10.
    viewModel.setProcessSort(ProcessSortOption::pid);
    for (const auto &spy : spies) {
        EXPECT_EQ(spy->count(), 0);
    }
    EXPECT_EQ(shownPIDs(), (QList<qint32>{10}));

    lists.setShown(true);
    EXPECT_EQ(shownPIDs(), (QList<qint32>{20, 10}));
    EXPECT_EQ(lists.cpuTiles().size(), 2);
}

TEST_F(ActivityListsStateTest, ColumnTitlesMoveTheChevronAndTheMenuKeepsTheDirection)
{
    EXPECT_EQ(lists.sortedColumn(), QStringLiteral("CPU %"));
    EXPECT_EQ(lists.chevronSymbol(), QStringLiteral("chevron.down"));
    // Toggling the column already sorted by turns its direction round. Toggling another one starts
    // in that column's own direction: Name upwards, RAM downwards.
    viewModel.toggleProcessSort(ProcessSortOption::cpu);
    EXPECT_EQ(lists.chevronSymbol(), QStringLiteral("chevron.up"));
    EXPECT_EQ(lists.directionSymbol(), QStringLiteral("arrow.up"));
    EXPECT_EQ(lists.directionName(), QStringLiteral("Ascending"));
    viewModel.toggleProcessSort(ProcessSortOption::name);
    EXPECT_EQ(lists.sortedColumn(), QStringLiteral("Name"));
    EXPECT_EQ(lists.chevronSymbol(), QStringLiteral("chevron.up"));
    viewModel.toggleProcessSort(ProcessSortOption::memory);
    EXPECT_EQ(lists.sortedColumn(), QStringLiteral("RAM"));
    EXPECT_EQ(lists.chevronSymbol(), QStringLiteral("chevron.down"));

    EXPECT_EQ(lists.sortMenuEntries().first(), QStringLiteral("Sort: CPU %"));
    // RAM was sorted downwards, and the menu changes the column only, so Name is now descending;
    // the same column reached through its title above started ascending.
    lists.chooseSortMenuEntry(
        static_cast<int>(lists.sortMenuEntries().indexOf(QStringLiteral("Sort: Name"))));
    EXPECT_EQ(viewModel.processSort(), ProcessSortOption::name);
    EXPECT_FALSE(viewModel.processSortAscending());
    EXPECT_EQ(lists.sortMenuIndex(), lists.sortMenuEntries().indexOf(QStringLiteral("Sort: Name")));
}

TEST_F(ActivityListsStateTest, RowControlsFillThePromptFromTheirRow)
{
    // Pid 1 owned by root is the protected process, for which quitProcess() must raise no prompt.
    ProcessItem system = sampledProcess(1, "init", 60);
    system.uid = 0;
    publish({sampledProcess(300, "tool", 50, 9'000'000'000), system}, {test::speedGroup("tool", 50, {300})});

    lists.quitProcess(300, true);
    const auto forced = quitProcessPrompt(viewModel.pendingQuitPrompt());
    ASSERT_TRUE(forced);
    EXPECT_EQ(forced->pid, 300);
    EXPECT_EQ(forced->name, QStringLiteral("tool"));
    EXPECT_TRUE(forced->force);
    // sampledProcess gives start ticks of 1000 plus the pid, so 1300 here. The prompt carries them
    // because a pid alone cannot tell this process from a later one that is given the same number.
    EXPECT_EQ(forced->startTicks, 1300U);

    viewModel.setPendingQuitPrompt({});
    lists.quitProcess(1, false);
    EXPECT_FALSE(viewModel.pendingQuitPrompt().isValid()) << "a protected process is never offered";

    ASSERT_FALSE(lists.cpuTiles().isEmpty());
    // The first argument picks the board, false for CPU and true for RAM, and the key picks the
    // tile on it.
    lists.quitTile(false, lists.cpuTiles().first().key());
    const auto group = quitGroupPrompt(viewModel.pendingQuitGroupPrompt());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->name, QStringLiteral("tool"));
    EXPECT_EQ(group->pids, (QList<qint32>{300}));
    EXPECT_EQ(group->pidStartTicks, (QList<quint64>{1300}));
    EXPECT_FALSE(group->force);

    viewModel.setPendingQuitPrompt({});
    // With grouping by app off, a RAM tile is one process, so the same quitTile() call fills the
    // process prompt and not the group prompt.
    viewModel.setGroupRAMLeaderboardByApp(false);
    ASSERT_EQ(lists.ramTiles().first().title(), QStringLiteral("tool (300)"));
    lists.quitTile(true, lists.ramTiles().first().key());
    const auto single = quitProcessPrompt(viewModel.pendingQuitPrompt());
    ASSERT_TRUE(single);
    EXPECT_EQ(single->pid, 300);
    EXPECT_EQ(single->startTicks, 1300U);
    EXPECT_FALSE(single->force);
}

TEST_F(ActivityListsStateTest, AFindingsQuitCarriesTheStartsOfItsSample)
{
    ProcessItem stuck = sampledProcess(21, "Frozen", 1, 1'500'000'000);
    // This flag is what brings up the finding; the process uses only 1 % of CPU.
    stuck.isUnresponsiveSuspected = true;
    publish({stuck});
    const auto card =
        std::find_if(lists.findings().begin(), lists.findings().end(), [](const FindingCard &shown) {
            return shown.key() == QStringLiteral("unresponsive-21");
        });
    ASSERT_NE(card, lists.findings().end());
    const QVariantMap fix = card->fixes().first().toMap();

    // A fix is addressed by its place and its title together. Place 0 exists, but with another
    // title nothing may be raised, so a stale button cannot start a different action.
    lists.handleFix(card->key(), 0, QStringLiteral("Not this fix"));
    EXPECT_FALSE(viewModel.pendingQuitPrompt().isValid());

    lists.handleFix(card->key(), 0, fix.value(QStringLiteral("title")).toString());
    const auto prompt = quitProcessPrompt(viewModel.pendingQuitPrompt());
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->pid, 21);
    EXPECT_EQ(prompt->name, QStringLiteral("Frozen"));
    EXPECT_EQ(prompt->startTicks, 1021U);
}

TEST_F(ActivityListsStateTest, SameFixesAfterANewAnalysisKeepTheirButtons)
{
    ProcessItem stuck = sampledProcess(21, "Frozen", 1, 1'500'000'000);
    stuck.isUnresponsiveSuspected = true;
    publish({stuck});
    const QVariantList fixes = lists.findings().first().fixes();
    // The spy starts after the first sample, so it counts only what the identical second one does.
    // A dataChanged here would tell the view to refresh buttons that are the same as before.
    QSignalSpy changed(lists.findingsModel(), &QAbstractItemModel::dataChanged);
    publish({stuck});
    EXPECT_EQ(lists.findings().first().fixes(), fixes);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(ActivityListsStateTest, AnAgentUnderRemovalCannotBeAskedForAgain)
{
    agents.reply({test::userLaunchAgent("com.example.sync")});
    viewModel.refreshLaunchAgents();
    const QString key = lists.agentRows().first().key();

    // Holding the removal leaves it unfinished until finishAll(), which keeps the row in its
    // removing state for the checks between.
    removal.hold();
    viewModel.unloadAndTrashLaunchAgent(lists.agentRows().first().record());
    EXPECT_TRUE(lists.agentRows().first().isRemoving());
    lists.removeAgent(key);
    EXPECT_FALSE(viewModel.pendingTrashAgent().isValid());
    // A second removal of the same file is left to the first.
    viewModel.unloadAndTrashLaunchAgent(lists.agentRows().first().record());
    EXPECT_EQ(removal.calls(), 1);

    removal.finishAll(); // ends with nothing moved
    // The end of the removal reaches the view model through the event loop; before that the row
    // would still count as being removed.
    test::processQueuedEvents();
    EXPECT_FALSE(lists.agentRows().first().isRemoving());
    lists.removeAgent(key);
    EXPECT_EQ(trashAgentPrompt(viewModel.pendingTrashAgent())->id, key);
}

TEST_F(ActivityListsStateTest, OpenLoginItemsGoesThroughTheScreensSharedOpener)
{
    // The recorder is never handed to the lists, so the link can only turn up in it through an
    // opener they share.
    lists.openLoginItems();
    EXPECT_EQ(settingsLinks.links(),
              QStringList{"x-apple.systempreferences:com.apple.LoginItems-Settings.extension"});
}

// handleDiagnosticAction, one case per kind, on a whole application state.
class DiagnosticActionTest : public test::AppStateFixture
{
protected:
    DiagnosticActionTest()
    {
        // The state has to exist before anything else here, since navigate(), viewModel() and
        // handle() all go through it. Starting in diagnostics gives the tests a known section to
        // leave.
        makeState();
        state->navigate(NavigationSection::diagnostics);
    }

    void handle(DiagnosticActionKind kind)
    {
        DiagnosticAction action;
        action.kind = std::move(kind);
        // The map gives the start ticks by pid, for 7 and 8 only. The callback stands for closing
        // the sheet and notes the section selected at that moment, which shows whether closing
        // came before the navigation.
        handleDiagnosticAction(action, {{7, 1007}, {8, 1008}},
                               {viewModel(), state.get(),
                                [this] { sectionsAtLeave.append(state->selectedSection()); }, files, opener});
    }

    DiagnosticsViewModel &viewModel() { return *state->diagnosticsViewModel(); }

    test::FakeFileManager files;
    test::RecordingLinkOpener opener;
    QList<NavigationSection> sectionsAtLeave;
};

TEST_F(DiagnosticActionTest, QuitsOnlyRaiseTheirPromptsWithIdentity)
{
    handle(QuitProcess{7, QStringLiteral("Frozen"), true});
    const auto single = quitProcessPrompt(viewModel().pendingQuitPrompt());
    ASSERT_TRUE(single);
    EXPECT_EQ(single->pid, 7);
    EXPECT_TRUE(single->force);
    EXPECT_EQ(single->startTicks, 1007U);

    // Pid 9 has no entry in the map, so its start ticks become 0. It is not dropped, because pids
    // and pidStartTicks are matched by position.
    handle(QuitProcessGroup{{7, 8, 9}, QStringLiteral("Suite"), false});
    const auto group = quitGroupPrompt(viewModel().pendingQuitGroupPrompt());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->pids, (QList<qint32>{7, 8, 9}));
    EXPECT_EQ(group->pidStartTicks, (QList<quint64>{1007, 1008, 0}));
    EXPECT_FALSE(group->force);
    // An empty list means the sheet was not told to leave: a quit must stay on screen to be
    // confirmed.
    EXPECT_TRUE(sectionsAtLeave.isEmpty());
    EXPECT_EQ(state->selectedSection(), NavigationSection::diagnostics);
}

TEST_F(DiagnosticActionTest, RevealTabAndSettingsActWithTheSheetOpen)
{
    handle(RevealURL{QStringLiteral("/home/ann/big.iso")});
    EXPECT_EQ(files.revealed, QStringList{QStringLiteral("/home/ann/big.iso")});

    handle(InspectLaunchAgent{test::userLaunchAgent("com.example.any")});
    EXPECT_EQ(viewModel().detailTab(), DiagnosticsDetailTab::launchAgents);

    handle(OpenLoginItemsSettings{});
    EXPECT_EQ(opener.links.size(), 1);
    EXPECT_TRUE(sectionsAtLeave.isEmpty());
    EXPECT_EQ(state->selectedSection(), NavigationSection::diagnostics);
}

TEST_F(DiagnosticActionTest, FilesAndAppsCloseTheSheetFirstAndKeepTheirFilters)
{
    LargeFilesViewModel &largeFiles = *state->largeFilesViewModel();
    // Both filters are set to values the test can recognise, so a reset on the way to the section
    // would show.
    largeFiles.setSelectedTab(LargeFilesTab::duplicates);
    largeFiles.setAge(UnusedAge::oneYear);

    handle(OpenLargeFiles{});
    // The callback still saw diagnostics selected, so the sheet was closed before the navigation.
    // The second action starts from large files, and its entry in the list is that section.
    EXPECT_EQ(sectionsAtLeave, QList<NavigationSection>{NavigationSection::diagnostics});
    EXPECT_EQ(state->selectedSection(), NavigationSection::largeFiles);
    EXPECT_EQ(largeFiles.selectedTab(), LargeFilesTab::duplicates);
    EXPECT_EQ(largeFiles.age(), UnusedAge::oneYear);

    handle(OpenUnusedApps{});
    EXPECT_EQ(sectionsAtLeave.last(), NavigationSection::largeFiles);
    EXPECT_EQ(state->selectedSection(), NavigationSection::unusedApps);
}

} // namespace
} // namespace tovrel
