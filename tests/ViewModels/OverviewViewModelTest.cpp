/*
 * Drives the overview view model over fake readings, a pause the test ends by hand and a clock it
 * sets, so nothing waits for real time. The readings append their names to one shared list, which
 * shows their order across services. A refresh reads the processor once, pauses, then reads and
 * publishes every field. A forwarded snapshot publishes its own values without reading anything.
 * Signal spies count how often each field was announced.
 */
#include "ViewModels/OverviewViewModel.h"

#include "support/FakeSystemMetrics.h"
#include "support/ManualPause.h"
#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using namespace std::chrono_literals;
using test::ManualPause;
using test::processQueuedEvents;

const QDateTime startTime = QDateTime::fromSecsSinceEpoch(1'700'000'000);

// Idle takes the rest up to 100, so cpuAt(30) has 30 user and 70 idle; other fields keep their
// defaults.
CPUMetrics cpuAt(double user)
{
    CPUMetrics cpu;
    cpu.userPercent = user;
    cpu.idlePercent = 100 - user;
    return cpu;
}

// An overview over fake readings that answer at once, a manual pause and a fixed clock.
class OverviewViewModelTest : public ::testing::Test
{
protected:
    // The lambdas capture this and look at calls and now only when they run, so a test can move
    // the clock after construction.
    OverviewViewModelTest()
        : viewModel(
              metrics.seams(&calls),
              [this] {
                  calls.append(QStringLiteral("access"));
                  return FullDiskAccessStatus::granted;
              },
              pause.pause(), [this] { return now; })
    {
        // Setting the replies after the view model is built is early enough, because construction
        // reads nothing, as the first test checks.
        metrics.disk.reply(
            {.totalBytes = 500, .availableImportantBytes = 300, .strictlyFreeBytes = 200, .usedBytes = 200});
        metrics.cpu.reply(cpuAt(1));
        metrics.memory.reply({.physicalTotalBytes = 16});
        metrics.thermal.reply(ThermalLevel::fair);
    }

    // One spy per published field, in declared order.
    std::array<std::unique_ptr<QSignalSpy>, 6> spyOnAllFields()
    {
        return {std::make_unique<QSignalSpy>(&viewModel, &OverviewViewModel::diskSpaceChanged),
                std::make_unique<QSignalSpy>(&viewModel, &OverviewViewModel::cpuMetricsChanged),
                std::make_unique<QSignalSpy>(&viewModel, &OverviewViewModel::memoryMetricsChanged),
                std::make_unique<QSignalSpy>(&viewModel, &OverviewViewModel::thermalLevelChanged),
                std::make_unique<QSignalSpy>(&viewModel, &OverviewViewModel::fullDiskAccessChanged),
                std::make_unique<QSignalSpy>(&viewModel, &OverviewViewModel::lastUpdatedChanged)};
    }

    QStringList calls;
    test::FakeSystemMetrics metrics;
    ManualPause pause;
    QDateTime now = startTime;
    // Declared last, so it is built after the members its callbacks use and destroyed before them.
    OverviewViewModel viewModel;
};

TEST_F(OverviewViewModelTest, StartsWithNeutralFiguresAndReadsNothing)
{
    EXPECT_EQ(viewModel.diskSpace().totalBytes, 0);
    EXPECT_EQ(viewModel.diskSpace().usedBytes, 0);
    EXPECT_EQ(viewModel.cpuMetrics().idlePercent, 100);
    EXPECT_EQ(viewModel.cpuMetrics().coreCount, CPUMetrics::empty().coreCount);
    EXPECT_EQ(viewModel.memoryMetrics().physicalTotalBytes, 0u);
    EXPECT_EQ(viewModel.memoryMetrics().pressureLevel, MemoryPressureLevel::normal);
    EXPECT_EQ(viewModel.memoryMetrics().headroomPercent, 100);
    EXPECT_EQ(viewModel.thermalLevelForQml(), QStringLiteral("Nominal"));
    EXPECT_EQ(viewModel.fullDiskAccessForQml(), QStringLiteral("unknown"));
    EXPECT_FALSE(viewModel.lastUpdatedForQml().isValid());
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(OverviewViewModelTest, ARefreshPrimesPausesThenPublishesAllSixInOrder)
{
    auto spies = spyOnAllFields();
    metrics.cpu.reply(cpuAt(99)); // the primer's reading, dropped
    auto refresh = viewModel.refreshFastMetrics();
    // The refresh has already run up to its pause without a turn of the event loop: one processor
    // reading is made and one wait of 250 ms is open.
    EXPECT_EQ(calls, (QStringList{"cpu"}));
    EXPECT_EQ(pause.waiting(), (QList<std::chrono::milliseconds>{250ms}));

    // Both change during the pause, so the 30 and the later time can appear only if the second
    // reading and the timestamp are taken after it.
    metrics.cpu.reply(cpuAt(30));
    now = startTime.addSecs(1);
    pause.end(250ms);
    processQueuedEvents();
    ASSERT_TRUE(refresh.isReady());
    EXPECT_EQ(calls, (QStringList{"cpu", "disk", "cpu", "memory", "thermal", "access"}));
    EXPECT_EQ(viewModel.diskSpace().availableImportantBytes, 300);
    EXPECT_EQ(viewModel.cpuMetrics().userPercent, 30);
    EXPECT_EQ(viewModel.memoryMetrics().physicalTotalBytes, 16u);
    EXPECT_EQ(viewModel.thermalLevel(), ThermalLevel::fair);
    EXPECT_EQ(viewModel.fullDiskAccess(), FullDiskAccessStatus::granted);
    EXPECT_EQ(viewModel.lastUpdated(), startTime.addSecs(1));
    // A single signal for each field also proves that the primer's 99 was never published.
    for (const auto &spy : spies) {
        EXPECT_EQ(spy->size(), 1);
    }
}

TEST_F(OverviewViewModelTest, AStopDuringThePauseGoesOnAtOnceAndStillPublishesAllSix)
{
    auto spies = spyOnAllFields();
    auto refresh = viewModel.refreshFastMetrics();
    // Nobody ends the pause by hand here; the stop request alone must release it, and the refresh
    // then finishes instead of being dropped.
    viewModel.stopAll();
    processQueuedEvents();
    ASSERT_TRUE(refresh.isReady());
    EXPECT_TRUE(pause.waiting().isEmpty());
    for (const auto &spy : spies) {
        EXPECT_EQ(spy->size(), 1);
    }
    EXPECT_EQ(viewModel.fullDiskAccessForQml(), QStringLiteral("granted"));
}

TEST_F(OverviewViewModelTest, AForwardedSampleLeavesTheAccessStatusAlone)
{
    // Differs from the granted that a fake reading would give, and is set before the spies so its
    // own signal is not counted.
    viewModel.setFullDiskAccess(FullDiskAccessStatus::denied);
    auto spies = spyOnAllFields();
    SystemTelemetrySnapshot snapshot;
    // Lies 30 seconds before the test clock, so the published time can only come from the
    // snapshot.
    snapshot.timestamp = startTime.addSecs(-30);
    snapshot.disk.totalBytes = 1000;
    snapshot.cpu = cpuAt(12);
    snapshot.memory.swapUsedBytes = 5;
    snapshot.thermal = ThermalLevel::serious;

    viewModel.applyTelemetrySnapshot(snapshot);
    viewModel.applyTelemetrySnapshot(snapshot); // an equal value notifies again
    EXPECT_EQ(viewModel.diskSpace().totalBytes, 1000);
    EXPECT_EQ(viewModel.cpuMetrics().userPercent, 12);
    EXPECT_EQ(viewModel.memoryMetrics().swapUsedBytes, 5u);
    EXPECT_EQ(viewModel.thermalLevelForQml(), QStringLiteral("Hot (Throttling Risk)"));
    EXPECT_EQ(viewModel.lastUpdatedForQml().toDateTime(), startTime.addSecs(-30));
    EXPECT_EQ(viewModel.fullDiskAccess(), FullDiskAccessStatus::denied);
    // By the order in spyOnAllFields, index 0 is the disk space and index 4 the access status.
    EXPECT_EQ(spies[0]->size(), 2);
    EXPECT_EQ(spies[4]->size(), 0);
    EXPECT_TRUE(calls.isEmpty());
}

} // namespace
} // namespace tovrel
