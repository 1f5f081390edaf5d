/*
 * Checks the diagnostics view model against fake services: its sampling loop, overlapping
 * refreshes, sorting and search, quitting processes and removing launch agents. A test builds the
 * view model with make(), sets the fakes' replies before the step that uses them, and drives it
 * through its public calls. Work that meets no pause and no held reply is done when the call
 * returns. Anything else needs pause.end() or finish(), then processQueuedEvents(), before the
 * checks. The recorded service calls and the pauses still waiting show what the loop did and
 * whether it still runs.
 */
#include "ViewModels/DiagnosticsViewModel.h"

#include "Services/System/ProcessGrouping.h"
#include "ViewModels/Gadgets/DiagnosticActionGadget.h"
#include "support/FakeDiagnosticsServices.h"
#include "support/LaunchAgentRecords.h"
#include "support/ManualPause.h"
#include "support/ProcessRecords.h"
#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using namespace std::chrono_literals;
using test::ManualPause;
using test::pidsOf;
using test::processQueuedEvents;
using test::sampledProcess;
using test::userLaunchAgent;

// The clock reads this until a test moves now, so snapshot timestamps can be compared exactly.
const QDateTime startTime = QDateTime::fromSecsSinceEpoch(1'700'000'000);

// Makes an application group by hand, with the name serving as its id too. Memory is fixed at 1000
// bytes, which keeps sums easy to predict: three groups give 3000.
ProcessGroupItem group(const char *name, double cpu, const QList<qint32> &pids)
{
    ProcessGroupItem item;
    item.id = item.name = QString::fromUtf8(name);
    item.totalCPUPercent = cpu;
    item.totalMemoryBytes = 1000;
    item.pids = pids;
    // A group without processes leaves nothing to signal, so it counts as one the user cannot
    // quit.
    item.canUserQuit = !pids.isEmpty();
    return item;
}

// Fills in the processes only, in the order given. The groups stay as a default sample has them,
// so a test that needs groups sets them itself.
ProcessMonitorService::Sample sampleOf(const QList<qint32> &pids)
{
    ProcessMonitorService::Sample sample;
    for (const qint32 pid : pids) {
        sample.processes.append(sampledProcess(pid, "tool"));
    }
    return sample;
}

// Sets the two shares of the load and leaves the other metrics at their defaults. The view model's
// history adds the shares, so cpuAt(20, 5) is recorded as 25.
CPUMetrics cpuAt(double user, double system = 0)
{
    CPUMetrics cpu;
    cpu.userPercent = user;
    cpu.systemPercent = system;
    return cpu;
}

// Reduces cards to their ids in shown order, so one comparison checks both which findings exist
// and how they are ordered.
QStringList cardIds(const QList<DiagnosticCard> &cards)
{
    QStringList ids;
    for (const DiagnosticCard &card : cards) {
        ids.append(card.id);
    }
    return ids;
}

// A view model over fake services that answer at once unless held, with a manual pause and a fixed
// clock.
class DiagnosticsViewModelTest : public ::testing::Test, protected test::FakeDiagnosticsServices
{
protected:
    // Sets the replies that hold until a test gives its own: a load of 25 percent and two
    // processes without groups.
    DiagnosticsViewModelTest()
    {
        metrics.cpu.reply(cpuAt(20, 5));
        // The higher pid comes first, so a check can tell the sampled order from one sorted by
        // ascending pid.
        processes.reply(sampleOf({300, 200}));
    }

    // Builds the view model on demand, so a test can choose the visibility check first. Without an
    // argument the check is an empty function, and the loop then behaves as if no window shows. A
    // second call would replace the view model and leave earlier references dangling.
    DiagnosticsViewModel &make(DiagnosticsViewModel::WindowVisibility isWindowVisible = {})
    {
        // The clock function reads the member now whenever it is called, so a test can move time
        // after the view model is made.
        viewModel = std::make_unique<DiagnosticsViewModel>(seams(), moves, std::move(isWindowVisible),
                                                           pause.pause(), [this] { return now; });
        return *viewModel;
    }

    // Counts sampling passes by their request for processes, which a pass makes once. The agents
    // request is separate and does not count.
    qsizetype samples() const { return calls.count(QStringLiteral("processes")); }

    ManualPause pause;
    MovesInProgress moves;
    QDateTime now = startTime;
    // Declared last so that it is destroyed first, before the pause, the move tokens and the clock
    // it was made with.
    std::unique_ptr<DiagnosticsViewModel> viewModel;
};

TEST_F(DiagnosticsViewModelTest, StartsIdleWithNothingSampled)
{
    const DiagnosticsViewModel &model = make();
    EXPECT_EQ(model.snapshot().timestamp, startTime);
    // Before the first sample the machine reads as fully idle with all its headroom, so a screen
    // has no load to show yet.
    EXPECT_EQ(model.snapshot().cpu.idlePercent, 100);
    EXPECT_EQ(model.snapshot().memory.headroomPercent, 100);
    EXPECT_EQ(model.snapshot().thermal, ThermalLevel::nominal);
    EXPECT_TRUE(model.snapshot().processes.isEmpty());
    EXPECT_TRUE(model.cpuHistory().isEmpty());
    EXPECT_TRUE(model.diagnosticCards().isEmpty());
    EXPECT_TRUE(model.isLiveMonitoring());
    EXPECT_FALSE(model.isRefreshing());
    EXPECT_EQ(model.detailTabForQml(), QStringLiteral("All Processes"));
    EXPECT_EQ(model.processSortForQml(), QStringLiteral("CPU %"));
    EXPECT_FALSE(model.processSortAscending());
    EXPECT_TRUE(model.groupRAMLeaderboardByApp());
    EXPECT_FALSE(model.statusBannerMessageForQml().isValid());
    // Construction alone asks no service for anything; work begins with startMonitoring() or a
    // refresh.
    EXPECT_TRUE(calls.isEmpty());
    // These texts are also what the setters for QML take back, so a changed wording here changes
    // which inputs they accept.
    EXPECT_EQ(model.detailTabOptions(), (QStringList{"All Processes", "Login Items & LaunchAgents"}));
    EXPECT_EQ(model.processSortOptions(), (QStringList{"CPU %", "RAM", "Name", "PID", "Status"}));
}

TEST_F(DiagnosticsViewModelTest, TheLoopLoadsAgentsThenSamplesOnceWithoutAWindow)
{
    DiagnosticsViewModel &model = make();
    QSignalSpy forwarded(&model, &DiagnosticsViewModel::onTelemetryUpdated);
    model.startMonitoring();

    // Nothing is held, so the whole first pass has run by the time startMonitoring() returns. The
    // order matters: agents come first and only once, then the parts of one sample with processes
    // last.
    EXPECT_EQ(calls, (QStringList{"agents", "disk", "cpu", "memory", "thermal", "processes"}));
    // The default reply of 20 user and 5 system percent is stored as one value, 25.
    EXPECT_EQ(model.cpuHistory(), (QList<double>{25}));
    EXPECT_EQ(cardIds(model.diagnosticCards()), (QStringList{"system-healthy"}));
    // An assertion that ends the test, because reading the first entry of an empty list below
    // would be invalid.
    ASSERT_EQ(forwarded.size(), 1);
    EXPECT_EQ(pidsOf(forwarded.first().first().value<SystemTelemetrySnapshot>().processes),
              (QList<qint32>{300, 200}));
    EXPECT_EQ(pause.waiting(), (QList<std::chrono::milliseconds>{2000ms}));

    // Hidden once a sample exists: the passes go on without sampling.
    pause.end(2000ms);
    processQueuedEvents();
    EXPECT_EQ(samples(), 1);
    // A new pause is waiting although nothing was sampled, which shows that the loop skipped the
    // pass and did not end.
    EXPECT_EQ(pause.waiting(), (QList<std::chrono::milliseconds>{2000ms}));
}

TEST_F(DiagnosticsViewModelTest, TheLoopSamplesEveryPassWhileAWindowShowsAndMonitoringIsOn)
{
    // Captured by reference, so changing it later changes what the loop sees on its next pass. The
    // sample count runs 1 at the start, 2 after the first pause, 3 and 4 once monitoring is back
    // on, and stays at 4 when hidden.
    bool visible = true;
    DiagnosticsViewModel &model = make([&visible] { return visible; });
    model.startMonitoring();
    pause.end(2000ms);
    processQueuedEvents();
    EXPECT_EQ(samples(), 2);

    model.toggleLiveMonitoring(); // off: no sample now, none on the next pass
    EXPECT_FALSE(model.isLiveMonitoring());
    pause.end(2000ms);
    processQueuedEvents();
    EXPECT_EQ(samples(), 2);

    model.toggleLiveMonitoring(); // on: one sample at once, then the loop's own
    EXPECT_EQ(samples(), 3);
    pause.end(2000ms);
    processQueuedEvents();
    EXPECT_EQ(samples(), 4);

    visible = false;
    pause.end(2000ms);
    processQueuedEvents();
    EXPECT_EQ(samples(), 4);
}

TEST_F(DiagnosticsViewModelTest, WhileEveryWindowIsHiddenTheLoopRestsAndSamplesAtOnceWhenOneShows)
{
    bool visible = false;
    // With a visibility check that says no, the loop still takes its first sample, so the screens
    // have data when a window first shows. After that it only rests.
    DiagnosticsViewModel &model = make([&visible] { return visible; });
    model.startMonitoring();
    processQueuedEvents();
    EXPECT_EQ(samples(), 1) << "the first sample, shown or not";
    pause.end(2000ms);
    processQueuedEvents();
    model.windowVisibilityChanged(); // a window hid or stayed covered: nothing shows yet
    processQueuedEvents();
    EXPECT_EQ(samples(), 1);

    visible = true;
    model.windowVisibilityChanged();
    processQueuedEvents();
    EXPECT_EQ(samples(), 2) << "without waiting for the pause to end";
    // One pause waits, so the early sample did not leave a second loop running beside the first.
    EXPECT_EQ(pause.waiting(), (QList<std::chrono::milliseconds>{2000ms}));
    // Showing, the loop keeps its own pace.
    model.windowVisibilityChanged();
    processQueuedEvents();
    EXPECT_EQ(samples(), 2);
    pause.end(2000ms);
    processQueuedEvents();
    EXPECT_EQ(samples(), 3);

    // From here the window goes from hidden to shown again, the very change that brought an early
    // sample above. With the loop stopped it must bring none.
    model.stopAll();
    visible = false;
    pause.end(2000ms);
    processQueuedEvents();
    visible = true;
    model.windowVisibilityChanged();
    processQueuedEvents();
    EXPECT_EQ(samples(), 3) << "an ended loop stays ended";
}

// Being switched off is stricter than being hidden: a hidden loop still takes one first sample, a
// switched-off one does not. The agents are loaded either way, since they do not depend on live
// monitoring.
TEST_F(DiagnosticsViewModelTest, MonitoringSwitchedOffBeforeTheFirstSampleTakesNone)
{
    DiagnosticsViewModel &model = make([] { return true; });
    model.toggleLiveMonitoring();
    model.startMonitoring();
    pause.end(2000ms);
    processQueuedEvents();
    EXPECT_EQ(calls, (QStringList{"agents"}));
}

TEST_F(DiagnosticsViewModelTest, ASecondStartLeavesOneLoopThatBeginsWithAgentsAgain)
{
    DiagnosticsViewModel &model = make([] { return true; });
    // Both starts run a full first pass before they return, which gives two agent loads and two
    // samples.
    model.startMonitoring();
    model.startMonitoring();
    processQueuedEvents(); // the first loop's pause ends with its stop, and the loop with it
    EXPECT_EQ(calls.count(QStringLiteral("agents")), 2);
    EXPECT_EQ(samples(), 2);
    EXPECT_EQ(pause.waiting().size(), 1);

    // One pause ends and one sample follows. Had both loops survived, the count would rise from 2
    // to 4 instead of 3.
    pause.end(2000ms);
    processQueuedEvents();
    EXPECT_EQ(samples(), 3);
    EXPECT_EQ(pause.waiting().size(), 1);

    // Stopping also withdraws the pause that was waiting, so nothing is left to wake the loop.
    model.stopAll();
    processQueuedEvents();
    EXPECT_TRUE(pause.waiting().isEmpty());
    EXPECT_EQ(samples(), 3);
}

TEST_F(DiagnosticsViewModelTest, HistoryKeepsTheLastThirtyLoadsWithinZeroToOneHundred)
{
    DiagnosticsViewModel &model = make();
    for (int sample = 1; sample <= 31; ++sample) {
        // Sample 1 reads -5, even samples read their own number, and odd ones from 3 on read 90 +
        // 30 = 120, which is above the range. Sample 31 is odd, so the newest entry must be 120
        // cut down to 100.
        metrics.cpu.reply(sample == 1 ? cpuAt(-5) : sample % 2 ? cpuAt(90, 30) : cpuAt(sample));
        model.refreshSample();
    }
    const QList<double> history = model.cpuHistory();
    // There are 31 readings for 30 places. The oldest is pushed out, and sample 2 with its load of
    // 2 becomes the first.
    ASSERT_EQ(history.size(), 30);
    EXPECT_EQ(history.first(), 2) << "the first sample's value dropped";
    EXPECT_EQ(history.last(), 100);
    EXPECT_TRUE(std::all_of(history.cbegin(), history.cend(),
                            [](double value) { return value >= 0 && value <= 100; }));
}

// One order in which two overlapping samples end, with what must be visible afterwards.
struct OverlapCase
{
    const char *name;
    bool laterStartedEndsFirst;
    // The pid in the snapshot once one of the two samples has ended.
    qint32 shownAfterFirstEnd;
    // How many of the two samples reach the history and the telemetry signal.
    qsizetype published;
};

// Names the case in test listings and failures.
void PrintTo(const OverlapCase &example, std::ostream *stream)
{
    *stream << example.name;
}

class DiagnosticsOverlapTest : public DiagnosticsViewModelTest,
                               public ::testing::WithParamInterface<OverlapCase>
{
};

// The loop's sample (pid 1, with a slow "ps") and a Refresh started after it (pid 2) overlap.
TEST_P(DiagnosticsOverlapTest, ASampleOvertakenByALaterStartedOnePublishesNothing)
{
    const OverlapCase &example = GetParam();
    DiagnosticsViewModel &model = make();
    QSignalSpy forwarded(&model, &DiagnosticsViewModel::onTelemetryUpdated);
    // Held before both refreshes, so neither can end until the test hands it an answer.
    processes.hold();
    model.refreshSample();
    model.refreshSample();
    EXPECT_TRUE(model.isRefreshing());

    // Held requests count from 0 in the order they started, and request n answers with pid n + 1.
    // In the reverse case request 1 ends first and shows pid 2.
    const qsizetype firstToEnd = example.laterStartedEndsFirst ? 1 : 0;
    now = startTime.addSecs(5);
    processes.finish(firstToEnd, sampleOf({static_cast<qint32>(firstToEnd + 1)}));
    processQueuedEvents();
    EXPECT_EQ(pidsOf(model.snapshot().processes), (QList<qint32>{example.shownAfterFirstEnd}));
    // The clock moved after both samples had started, so the timestamp is the time a sample ended
    // and not the time it began.
    EXPECT_EQ(model.snapshot().timestamp, startTime.addSecs(5));
    EXPECT_FALSE(model.isRefreshing()) << "the first sample to end clears the flag";

    now = startTime.addSecs(6);
    // The other request with its own pid: in order this is request 1 with pid 2, in reverse it is
    // request 0 with pid 1.
    processes.finish(1 - firstToEnd, sampleOf({static_cast<qint32>(2 - firstToEnd)}));
    processQueuedEvents();
    // Pid 2 stays in both cases, because the sample started later wins whichever ends last. In
    // reverse the late answer with pid 1 is dropped and leaves the history and the signal count at
    // 1.
    EXPECT_EQ(pidsOf(model.snapshot().processes), (QList<qint32>{2}));
    EXPECT_EQ(model.cpuHistory().size(), example.published);
    EXPECT_EQ(forwarded.size(), example.published);
}

INSTANTIATE_TEST_SUITE_P(Cases, DiagnosticsOverlapTest,
                         ::testing::Values(OverlapCase{"EndingInOrder", false, 1, 2},
                                           OverlapCase{"EndingInReverse", true, 2, 1}),
                         [](const ::testing::TestParamInfo<OverlapCase> &info) {
                             // Becomes part of the test's name, where GoogleTest accepts only
                             // letters, digits and underscores, without repeats.
                             return std::string(info.param.name);
                         });

TEST_F(DiagnosticsViewModelTest, KernelTaskLoadComesFromTheFirstKernelTaskOrIsZero)
{
    DiagnosticsViewModel &model = make();
    model.refreshSample();
    // The default sample has no kernel task, and the load then reads 0.
    EXPECT_EQ(model.snapshot().kernelTaskCPUPercent, 0);

    ProcessMonitorService::Sample sample = sampleOf({10});
    ProcessItem kernel = sampledProcess(0, "kernel_task", 40);
    kernel.isKernelTask = true;
    // A second match with a higher load. The expected 40 rules out both the largest value, 70, and
    // the sum, 110.
    ProcessItem second = sampledProcess(800, "kernel_task", 70);
    second.isKernelTask = true;
    sample.processes << kernel << second;
    processes.reply(sample);
    model.refreshSample();
    EXPECT_EQ(model.snapshot().kernelTaskCPUPercent, 40);
}

TEST_F(DiagnosticsViewModelTest, TablesFollowTheSnapshotSearchAndOrder)
{
    DiagnosticsViewModel &model = make();
    ProcessMonitorService::Sample sample;
    // The arguments after the name are CPU and memory. By falling CPU the pids run 30, 10, 20, and
    // by falling memory 10, 20, 30, so the two orders cannot be confused.
    sample.processes = {sampledProcess(30, "Safari", 9, 10), sampledProcess(10, "mail", 5, 30),
                        sampledProcess(20, "Notes", 1, 20)};
    sample.groups = {group("Safari", 9, {30}), group("Mail", 5, {10}), group("Notes", 1, {20})};
    processes.reply(sample);
    model.refreshSample();
    EXPECT_EQ(pidsOf(model.filteredProcesses()), (QList<qint32>{30, 10, 20}));
    EXPECT_EQ(pidsOf(model.topRAMProcesses()), (QList<qint32>{10, 20, 30}));
    EXPECT_EQ(model.topCPUAppGroups().size(), 3);
    // The total adds up the groups at 1000 bytes apiece. The processes' own memory would come to
    // only 60.
    EXPECT_EQ(model.totalAttributedProcessRAMBytes(), 3000u);

    // Choosing a new column sets that column's own first direction, which is ascending for names
    // and pids and descending for the state. Case is ignored: a plain comparison would put "mail"
    // after "Safari" and give 20, 30, 10.
    model.toggleProcessSort(ProcessSortOption::name);
    EXPECT_EQ(pidsOf(model.filteredProcesses()), (QList<qint32>{10, 20, 30}));
    EXPECT_TRUE(model.processSortAscending());
    // Choosing the same column again turns the direction round. The text from QML leads to the
    // same column as the enum value did.
    model.toggleProcessSort(QStringLiteral("Name"));
    EXPECT_EQ(pidsOf(model.filteredProcesses()), (QList<qint32>{30, 20, 10}));
    EXPECT_FALSE(model.processSortAscending());
    model.toggleProcessSort(ProcessSortOption::state);
    EXPECT_EQ(model.processSort(), ProcessSortOption::state);
    EXPECT_FALSE(model.processSortAscending());
    model.toggleProcessSort(ProcessSortOption::pid);
    EXPECT_EQ(pidsOf(model.filteredProcesses()), (QList<qint32>{10, 20, 30}));
    EXPECT_TRUE(model.processSortAscending());

    // The search ignores the surrounding white space and the letter case, so this finds "Notes".
    model.setProcessSearchText(QStringLiteral(" NOTES\n"));
    EXPECT_EQ(pidsOf(model.filteredProcesses()), (QList<qint32>{20}));

    // Texts from QML that name no case change nothing.
    model.toggleProcessSort(QStringLiteral("Size"));
    model.setProcessSortForQml(QStringLiteral("cpu"));
    model.setDetailTabForQml(QStringLiteral("Agents"));
    EXPECT_EQ(model.processSort(), ProcessSortOption::pid);
    EXPECT_EQ(model.detailTab(), DiagnosticsDetailTab::processes);
    model.setDetailTabForQml(QStringLiteral("Login Items & LaunchAgents"));
    EXPECT_EQ(model.detailTab(), DiagnosticsDetailTab::launchAgents);
}

TEST_F(DiagnosticsViewModelTest, ThisProgramIsListedButNeverNamedAsABusyApplication)
{
    DiagnosticsViewModel &model = make();
    ProcessMonitorService::Sample sample;
    // Drawing its own window makes the cleaner the busiest; another instance is another application.
    sample.processes = {sampledProcess(test::sampledProgramPID, "tovrel", 164, 900'000'000),
                        sampledProcess(30, "Builder", 20, 300'000'000),
                        sampledProcess(150, "tovrel", 5, 200'000'000)};
    // Uses the real grouping code, because the test is about how two processes of one name end up
    // in groups.
    sample.groups = ProcessGrouping::buildProcessGroups(sample.processes);
    processes.reply(sample);
    model.refreshSample();

    ASSERT_EQ(model.topCPUAppGroups().size(), 2);
    EXPECT_EQ(model.topCPUAppGroups()[0].name, QStringLiteral("Builder"));
    const ProcessGroupItem other = model.topCPUAppGroups()[1];
    EXPECT_EQ(other.name, QStringLiteral("tovrel"));
    EXPECT_EQ(other.pids, (QList<qint32>{150}));
    // Only the other instance counts: 5 percent, where both together would show 169.
    EXPECT_DOUBLE_EQ(other.totalCPUPercent, 5);
    EXPECT_TRUE(other.canUserQuit);
    EXPECT_EQ(model.topRAMAppGroups().first().name, QStringLiteral("Builder"));
    // Ranked by memory this program would lead with 900 MB, yet the leaderboard starts with the
    // next process.
    EXPECT_EQ(pidsOf(model.topRAMProcesses()), (QList<qint32>{30, 150}));
    // No runaway finding: nothing the user could quit is that busy.
    EXPECT_EQ(cardIds(model.diagnosticCards()), QStringList{QStringLiteral("system-healthy")});

    // The full table lists it, as one nobody may quit.
    ASSERT_EQ(pidsOf(model.filteredProcesses()), (QList<qint32>{test::sampledProgramPID, 30, 150}));
    EXPECT_FALSE(model.filteredProcesses().first().canUserQuit());
}

TEST_F(DiagnosticsViewModelTest, EveryListStaysAConsistentModelAsSamplesAndAgentsChange)
{
    DiagnosticsViewModel &model = make();
    // Held by pointer because a QObject can be neither copied nor moved into a vector. The testers
    // go before the fixture's view model, and with it the lists they watch.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    for (QAbstractItemModel *list :
         {model.filteredProcessesModel(), model.topCPUAppGroupsModel(), model.topRAMAppGroupsModel(),
          model.topRAMProcessesModel(), model.launchAgentsModel(), model.diagnosticCardsModel()}) {
        // In fatal mode an inconsistent signal or row count ends the program at the change that
        // caused it, so the loop below needs no checks of its own.
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            list, QAbstractItemModelTester::FailureReportingMode::Fatal));
    }
    // Suspected of hanging, so the second sample brings findings and the list of cards changes as
    // well.
    ProcessItem hung = sampledProcess(7, "Editor", 95);
    hung.isUnresponsiveSuspected = true;
    // The steps fill the lists, then remove, add, reorder and change rows in one go, then empty
    // them.
    const QList<ProcessMonitorService::Sample> samples{
        {.processes = {sampledProcess(1, "a", 5, 10), sampledProcess(2, "b", 3, 30),
                       sampledProcess(3, "c", 1, 20)},
         .groups = {group("a", 5, {1}), group("b", 3, {2})}},
        {.processes = {hung, sampledProcess(3, "c", 9, 5), sampledProcess(4, "d", 2, 50),
                       sampledProcess(1, "a", 1, 10)},
         .groups = {group("Editor", 95, {7}), group("c", 9, {3}), group("a", 1, {1})}},
        {}};
    const QList<QList<LaunchAgentItem>> agentLists{
        {userLaunchAgent("one"), userLaunchAgent("two"), userLaunchAgent("three"), userLaunchAgent("four")},
        {userLaunchAgent("four"), userLaunchAgent("one")},
        {}};
    for (qsizetype step = 0; step < samples.size(); ++step) {
        processes.reply(samples[step]);
        agents.reply(agentLists[step]);
        model.refreshSample();
        QCoro::waitFor(model.refreshLaunchAgents());
        // The first step selects memory and the later ones turn its direction round, so the table
        // is also reordered between samples.
        model.toggleProcessSort(ProcessSortOption::memory);
    }
    // With the hung process gone from the last, empty sample, its findings are gone too.
    EXPECT_EQ(cardIds(model.diagnosticCards()), (QStringList{"system-healthy"}));
}

// One way to quit and how many processes took the signal, with the exact status text expected.
struct QuitCase
{
    const char *name;
    bool group;
    bool force;
    // The number of processes the fake reports as signalled; zero stands for a refusal.
    qint64 signalled;
    const char *message;
};

// Names the case in test listings and failures.
void PrintTo(const QuitCase &example, std::ostream *stream)
{
    *stream << example.name;
}

class DiagnosticsQuitTest : public DiagnosticsViewModelTest, public ::testing::WithParamInterface<QuitCase>
{
};

TEST_P(DiagnosticsQuitTest, ReportsTheOutcomeAndSamplesAgainAfterItsPause)
{
    const QuitCase &example = GetParam();
    DiagnosticsViewModel &model = make();
    signalled = example.signalled;
    if (example.group) {
        // The start ticks run parallel to the pids, so 1234 goes with 7 and 1236 with 9. Both
        // lists must keep the same order and length.
        model.executeQuitProcessGroup({1234, 1235, 1236}, QStringLiteral("Safari"), example.force, {7, 8, 9});
    } else {
        model.executeQuitProcess(1234, QStringLiteral("Safari"), example.force, 7);
    }
    // The text is already there when the call returns; only the new sample waits for the pause.
    EXPECT_EQ(model.statusBannerMessage(), QString::fromUtf8(example.message));
    ASSERT_EQ(quits.size(), 1);
    EXPECT_EQ(quits.first().force, example.force);
    EXPECT_EQ(quits.first().startTicks, example.group ? (QList<quint64>{7, 8, 9}) : (QList<quint64>{7}));

    const auto delay = example.group ? 700ms : 600ms;
    EXPECT_EQ(pause.waiting(), (QList<std::chrono::milliseconds>{delay}));
    // Nothing is sampled before the pause ends. The sample follows a refused quit as well, since
    // the pause is started in all cases.
    EXPECT_EQ(samples(), 0);
    pause.end(delay);
    processQueuedEvents();
    EXPECT_EQ(samples(), 1);
}

// The group cases hand over three pids, but the text counts those signalled: 1 gives "1 process"
// and 3 gives "3 processes".
INSTANTIATE_TEST_SUITE_P(
    Cases, DiagnosticsQuitTest,
    ::testing::Values(
        QuitCase{"Polite", false, false, 1, "Quit signal sent to Safari (PID 1234)."},
        QuitCase{"Forced", false, true, 1, "Force quit signal sent to Safari (PID 1234)."},
        QuitCase{
            "Refused", false, true, 0,
            "Could not terminate Safari (PID 1234). It may require elevated privileges or already exited."},
        QuitCase{"GroupOfOne", true, false, 1, "Quit signal sent to Safari (1 process)."},
        QuitCase{"GroupOfThreeForced", true, true, 3, "Force quit signal sent to Safari (3 processes)."},
        QuitCase{"GroupRefused", true, false, 0,
                 "Could not terminate Safari. Try quitting from the Dock or Activity Monitor if elevated."}),
    [](const ::testing::TestParamInfo<QuitCase> &info) { return std::string(info.param.name); });

TEST_F(DiagnosticsViewModelTest, AFindingsQuitCarriesTheStartsOfTheSampleItWasMadeFrom)
{
    DiagnosticsViewModel &model = make();
    ProcessMonitorService::Sample sample;
    // These records start 1000 ticks above their pid, so pid 500 carries 1500 and pid 501 carries
    // 1501.
    ProcessItem hung = sampledProcess(500, "Editor", 90, 2000);
    hung.isUnresponsiveSuspected = true;
    sample.processes = {hung, sampledProcess(501, "Editor Helper", 10)};
    sample.groups = {group("Editor", 100, {500, 501})};
    processes.reply(sample);
    model.refreshSample();

    // Read as a screen does: the actions role of each finding.
    QVariantMap forcedQuit;
    // Both maps stay empty if no finding offers the action. The pid would then read as 0 and the
    // list as empty, and the checks below would fail.
    QVariantMap groupQuit;
    const QAbstractItemModel *cards = model.diagnosticCardsModel();
    // Looks the role up by name, since its number is not fixed here.
    const int actionsRole = cards->roleNames().key("actions");
    for (int row = 0; row < cards->rowCount(); ++row) {
        for (const QVariant &action : cards->data(cards->index(row, 0), actionsRole).toList()) {
            const DiagnosticActionGadget gadget = action.value<DiagnosticActionGadget>();
            if (gadget.kind() == QStringLiteral("quitProcess")) {
                forcedQuit = gadget.payload();
            } else if (gadget.kind() == QStringLiteral("quitProcessGroup")) {
                groupQuit = gadget.payload();
            }
        }
    }
    EXPECT_EQ(forcedQuit.value(QStringLiteral("pid")).toInt(), 500);
    EXPECT_EQ(forcedQuit.value(QStringLiteral("startTicks")).toULongLong(), 1500u);
    EXPECT_TRUE(forcedQuit.value(QStringLiteral("force")).toBool());
    EXPECT_EQ(groupQuit.value(QStringLiteral("pids")).value<QList<qint32>>(), (QList<qint32>{500, 501}));
    // The ticks must stand in the order of the pids, because the two lists are matched by
    // position.
    EXPECT_EQ(groupQuit.value(QStringLiteral("pidStartTicks")).value<QList<quint64>>(),
              (QList<quint64>{1500, 1501}));
}

TEST_F(DiagnosticsViewModelTest, ARefusedRemovalReportsTheGuardsSentenceAndKeepsTheList)
{
    DiagnosticsViewModel &model = make();
    agents.reply({userLaunchAgent("com.example.helper")});
    QCoro::waitFor(model.refreshLaunchAgents());
    removal.reply(ServiceError{ServiceError::safetyDomain, 1, QStringLiteral("This location is protected.")});
    // A reload would now empty the list. The list keeping its one entry and the single agents call
    // together show that a refusal triggers none.
    agents.reply({});

    auto task = model.unloadAndTrashLaunchAgent(userLaunchAgent("com.example.helper"));
    ASSERT_TRUE(task.isReady());
    EXPECT_EQ(QCoro::waitFor(task), std::nullopt);
    EXPECT_EQ(model.statusBannerMessage(),
              QStringLiteral("Could not remove com.example.helper.plist: This location is protected."));
    EXPECT_EQ(model.launchAgents().size(), 1);
    EXPECT_EQ(calls.count(QStringLiteral("agents")), 1);
}

TEST_F(DiagnosticsViewModelTest, ARemovalHoldsAMoveTokenReportsAndReloads)
{
    DiagnosticsViewModel &model = make();
    const LaunchAgentItem helper = userLaunchAgent("com.example.helper");
    agents.reply({helper, userLaunchAgent("com.example.other")});
    QCoro::waitFor(model.refreshLaunchAgents());
    const TrashedItem trashed{helper.plistURL,
                              QStringLiteral("/home/ann/.local/share/Trash/files/helper.plist")};
    // Keeps the removal unfinished, so that the move token can be seen while it is in progress.
    removal.hold();
    // Set after the first load, so only the reload that follows the removal sees the shorter list.
    agents.reply({userLaunchAgent("com.example.other")});

    auto task = model.unloadAndTrashLaunchAgent(helper);
    EXPECT_TRUE(moves.isMoving());
    removal.finish(0, std::optional<TrashedItem>(trashed));
    processQueuedEvents();
    ASSERT_TRUE(task.isReady());
    const std::optional<TrashedItem> result = QCoro::waitFor(task);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->trashURL, trashed.trashURL);
    // The token is given back once the removal has ended.
    EXPECT_FALSE(moves.isMoving());
    EXPECT_EQ(model.statusBannerMessage(),
              QStringLiteral("Unloaded and moved 'com.example.helper.plist' to Trash."));
    ASSERT_EQ(model.launchAgents().size(), 1);
    EXPECT_EQ(model.launchAgents().first().label, QStringLiteral("com.example.other"));
    EXPECT_EQ(std::get<0>(removal.arguments(0)).plistURL, helper.plistURL);
}

TEST_F(DiagnosticsViewModelTest, AnOlderAgentListingEndingLastDoesNotBringBackARemovedAgent)
{
    DiagnosticsViewModel &model = make();
    agents.hold();
    auto older = model.refreshLaunchAgents(); // started before the removal
    auto newer = model.refreshLaunchAgents(); // the removal's reload
    // The second request ends first and the first one last, with a list that still holds the
    // helper. The late answer must not replace the newer one.
    agents.finish(1, {userLaunchAgent("com.example.other")});
    agents.finish(0, {userLaunchAgent("com.example.helper"), userLaunchAgent("com.example.other")});
    processQueuedEvents();
    // The outdated load still completes, so a caller waiting for it is not left hanging; only its
    // result is dropped.
    ASSERT_TRUE(older.isReady());
    ASSERT_TRUE(newer.isReady());
    ASSERT_EQ(model.launchAgents().size(), 1);
    EXPECT_EQ(model.launchAgents().first().label, QStringLiteral("com.example.other"));
}

TEST_F(DiagnosticsViewModelTest, ScreensSetAndClearThePendingValuesAndTheStatusText)
{
    DiagnosticsViewModel &model = make();
    QSignalSpy statusChanged(&model, &DiagnosticsViewModel::statusBannerMessageChanged);
    model.setStatusBannerMessageForQml(QStringLiteral("Done."));
    EXPECT_EQ(model.statusBannerMessage(), QStringLiteral("Done."));
    // An invalid variant, which is what undefined in QML becomes, clears the text instead of
    // setting an empty one.
    model.setStatusBannerMessageForQml(QVariant());
    EXPECT_EQ(model.statusBannerMessage(), std::nullopt);
    EXPECT_EQ(statusChanged.size(), 2);

    // The prompt is kept as it was given, so the start ticks survive until the user confirms.
    const QVariantMap prompt{{"pid", 7}, {"name", "tool"}, {"force", false}, {"startTicks", 1007}};
    model.setPendingQuitPrompt(prompt);
    EXPECT_EQ(model.pendingQuitPrompt().toMap(), prompt);
    model.setPendingTrashAgent(QVariant::fromValue(LaunchAgentGadget(userLaunchAgent("a"))));
    EXPECT_EQ(model.pendingTrashAgent().value<LaunchAgentGadget>().label(), QStringLiteral("a"));
}

} // namespace
} // namespace tovrel
