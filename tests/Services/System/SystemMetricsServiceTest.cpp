/*
 * Checks how CPU, memory, heat and disk readings are derived from kernel text files, load averages
 * and a volume path, all handed in through a sources struct. The fixture builds throwaway proc and
 * sys trees under a temporary home, so a test writes files first, captures next and compares the
 * result with figures worked out by hand. Only the CPU reading depends on earlier calls: a service
 * keeps the previous tick sample, so those tests either hold on to one service or deliberately
 * start a new one. The other captures use a fresh service each time.
 */
#include "Services/System/SystemMetricsService.h"

#include "support/ProcTreeBuilder.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tovrel {
namespace {

using test::ProcTreeBuilder;
using test::TemporaryHome;

class SystemMetricsServiceTest : public ::testing::Test
{
protected:
    // The defaults give a load of 1 on 8 cores. Both lambdas capture by value, so the returned
    // struct stays usable after this call has ended.
    SystemMetricsSources sources(double load1m = 1.0, qint64 cores = 8) const
    {
        return {.procRoot = proc.root(),
                .sysRoot = sys.root(),
                .volumePath = home.path(),
                .loadAverages =
                    [load1m] {
                        return std::array<double, 3>{load1m, 0.5, 0.25};
                    },
                .activeProcessorCount = [cores] { return cores; }};
    }

    // Must stay declared before the two trees: members are initialised in declaration order, and
    // both trees take their root path from this folder.
    TemporaryHome home;
    ProcTreeBuilder proc{home.filePath(QStringLiteral("proc"))};
    ProcTreeBuilder sys{home.filePath(QStringLiteral("sys"))};
};

// Compares within 1e-9 because the percentages come out of floating-point division.
void expectSplit(const CPUMetrics &metrics, double user, double system, double idle)
{
    EXPECT_NEAR(metrics.userPercent, user, 1e-9);
    EXPECT_NEAR(metrics.systemPercent, system, 1e-9);
    EXPECT_NEAR(metrics.idlePercent, idle, 1e-9);
}

// With no earlier sample there is no growth to measure, so busy time is load divided by cores,
// held between 2 and 95 percent and split 70 to 30 between user and system. A load of 2 on 4 cores
// is 50 percent busy, giving 35 and 15. A load of 12 on 8 cores would be 150 percent, is cut to
// 95, and gives 66.5 and 28.5. A load that is not a number falls to the lower bound.
TEST_F(SystemMetricsServiceTest, FirstReadingIsEstimatedFromTheOneMinuteLoad)
{
    struct Case
    {
        double load;
        qint64 cores;
        double user, system, idle;
    };
    const Case cases[] = {
        {0.08, 8, 1.4, 0.6, 98},
        {12, 8, 66.5, 28.5, 5},
        {2, 4, 35, 15, 50},
        {0.5, 0, 35, 15, 50}, // a core count below 1 counts as 1
        {std::numeric_limits<double>::quiet_NaN(), 8, 1.4, 0.6, 98},
    };
    proc.setProcessorTicks(100, 0, 50, 1000);
    for (const Case &c : cases) {
        // A new service for each case, since a second reading from the same one would use tick
        // growth instead of the estimate.
        SystemMetricsService service(sources(c.load, c.cores));
        const CPUMetrics metrics = service.captureCPUMetrics();
        SCOPED_TRACE(c.load);
        expectSplit(metrics, c.user, c.system, c.idle);
        // The count is reported as supplied, even 0; raising it to 1 applies to the division
        // alone.
        EXPECT_EQ(metrics.coreCount, c.cores);
    }
}

TEST_F(SystemMetricsServiceTest, LaterReadingsShareTheTickGrowthSinceThePreviousReading)
{
    SystemMetricsService service(sources());
    // Arguments run user, nice, system, idle, waiting for input and output, interrupts, soft
    // interrupts. This reading only sets the baseline for the next.
    proc.setProcessorTicks(1000, 500, 300, 9000, 100, 20, 30);
    const CPUMetrics first = service.captureCPUMetrics();
    EXPECT_DOUBLE_EQ(first.loadAverage1m, 1.0);
    EXPECT_DOUBLE_EQ(first.loadAverage5m, 0.5);
    EXPECT_DOUBLE_EQ(first.loadAverage15m, 0.25);

    // user 30 and nice 10 are the user's; system 10 with interrupts 4 and soft interrupts 6 the
    // system's; idle 100 with waiting for input and output 40 idle.
    proc.setProcessorTicks(1030, 510, 310, 9100, 140, 24, 36);
    // Growth is 40 for user, 20 for system and 140 for idle, 200 in total, hence 20, 10 and 70
    // percent.
    expectSplit(service.captureCPUMetrics(), 20, 10, 70);

    // No growth at all.
    expectSplit(service.captureCPUMetrics(), 0, 0, 100);

    // A counter that went backwards adds nothing.
    proc.setProcessorTicks(1000, 510, 330, 9120, 140, 24, 36);
    // User ticks fell from 1030 to 1000 and count as 0 rather than -30. System and idle each grew
    // by 20, so they share the total of 40 equally.
    expectSplit(service.captureCPUMetrics(), 0, 50, 50);
}

TEST_F(SystemMetricsServiceTest, AFailedTickReadingIsIdleAndKeepsThePreviousSample)
{
    SystemMetricsService service(sources(2, 4));
    // No stat file has been written yet, so the reading fails and reports full idleness rather
    // than the load estimate.
    expectSplit(service.captureCPUMetrics(), 0, 0, 100);
    // Still without a sample: the next successful reading is the estimate.
    proc.setProcessorTicks(100, 0, 100, 800);
    expectSplit(service.captureCPUMetrics(), 35, 15, 50);

    // The file exists but has no processor line, which counts as a failed reading just like a
    // missing file.
    proc.writeFile(QStringLiteral("stat"), "intr 1 2 3\n");
    expectSplit(service.captureCPUMetrics(), 0, 0, 100);
    // Measured against the sample before the failure.
    proc.setProcessorTicks(150, 0, 100, 850);
    // User and idle each grew by 50 since the sample of 100, 0, 100, 800. Had the failure cleared
    // that sample, this would be the load estimate of 35, 15, 50.
    expectSplit(service.captureCPUMetrics(), 50, 0, 50);
}

TEST_F(SystemMetricsServiceTest, MemoryFiguresComeFromTheKernelMemoryFile)
{
    proc.writeFile(QStringLiteral("meminfo"), "MemTotal:       16000000 kB\n"
                                              "MemFree:         2000000 kB\n"
                                              "MemAvailable:    4000000 kB\n"
                                              "Cached:          5000000 kB\n"
                                              "SwapTotal:       8000000 kB\n"
                                              "SwapFree:        6000000 kB\n"
                                              "AnonPages:       6000000 kB\n"
                                              "Shmem:            500000 kB\n"
                                              "SUnreclaim:       300000 kB\n"
                                              "PageTables:       100000 kB\n"
                                              "Mlocked:           10000 kB\n"
                                              "Zswap:            700000 kB\n"
                                              "Zswapped:        2100000 kB\n"
                                              "HugePages_Total:       0\n");
    const MemoryMetrics metrics = SystemMetricsService(sources()).captureMemoryMetrics();
    constexpr quint64 kib = 1024;
    EXPECT_EQ(metrics.physicalTotalBytes, 16'000'000 * kib);
    // Anonymous pages plus shared memory: 6,000,000 + 500,000.
    EXPECT_EQ(metrics.appMemoryBytes, 6'500'000 * kib);
    // Unreclaimable slab, page tables and locked pages: 300,000 + 100,000 + 10,000.
    EXPECT_EQ(metrics.wiredBytes, 410'000 * kib);
    // The size the compressed pool occupies, not the 2,100,000 kB of original data stored in it.
    EXPECT_EQ(metrics.compressedBytes, 700'000 * kib);
    // The page cache includes shared memory, which already counts as application memory, so it is
    // taken off here: 5,000,000 - 500,000.
    EXPECT_EQ(metrics.cachedFilesBytes, 4'500'000 * kib);
    EXPECT_EQ(metrics.freeBytes, 2'000'000 * kib);
    EXPECT_EQ(metrics.swapTotalBytes, 8'000'000 * kib);
    EXPECT_EQ(metrics.swapUsedBytes, 2'000'000 * kib);
    // Available memory over the total, 4,000,000 of 16,000,000. Free memory alone would give 12.
    EXPECT_EQ(metrics.headroomPercent, 25);
    EXPECT_EQ(metrics.pressureLevel, MemoryPressureLevel::normal);
}

TEST_F(SystemMetricsServiceTest, MissingMemoryFiguresAreNeutral)
{
    {
        const MemoryMetrics metrics = SystemMetricsService(sources()).captureMemoryMetrics();
        EXPECT_EQ(metrics.physicalTotalBytes, 0u);
        EXPECT_EQ(metrics.appMemoryBytes, 0u);
        EXPECT_EQ(metrics.headroomPercent, 100);
        EXPECT_EQ(metrics.pressureLevel, MemoryPressureLevel::normal);
    }
    // No zswap line, shared memory above the page cache, no available figure.
    proc.writeFile(QStringLiteral("meminfo"), "MemTotal: 1000 kB\nCached: 100 kB\nShmem: 300 kB\n");
    const MemoryMetrics metrics = SystemMetricsService(sources()).captureMemoryMetrics();
    EXPECT_EQ(metrics.physicalTotalBytes, 1000u * 1024);
    // 100 - 300 must stop at 0; in an unsigned type the difference would wrap to a huge figure.
    EXPECT_EQ(metrics.cachedFilesBytes, 0u);
    EXPECT_EQ(metrics.compressedBytes, 0u);
    EXPECT_EQ(metrics.headroomPercent, 100);
}

// Only the ten-second averages count. A "some" share of 10 or more is a warning and a "full" share
// of 10 or more is critical, so 9.99 stays below either limit and an avg60 of 30 changes nothing.
// Without a "full" line the "some" share decides alone.
TEST_F(SystemMetricsServiceTest, PressureLevelFollowsTheShareOfTimeSpentWaitingForMemory)
{
    struct Case
    {
        const char *file; // none: the kernel keeps no pressure figures
        MemoryPressureLevel level;
    };
    const Case cases[] = {
        {nullptr, MemoryPressureLevel::normal},
        {"some avg10=9.99 avg60=30.00 avg300=0.00 total=1\nfull avg10=0.00 avg60=0.00 avg300=0.00 total=0\n",
         MemoryPressureLevel::normal},
        {"some avg10=10.00 avg60=0.00 avg300=0.00 total=1\nfull avg10=9.99 avg60=0.00 avg300=0.00 total=0\n",
         MemoryPressureLevel::warning},
        {"some avg10=45.00 avg60=0.00 avg300=0.00 total=1\nfull avg10=10.00 avg60=0.00 avg300=0.00 total=0\n",
         MemoryPressureLevel::critical},
        {"some avg10=12.50 avg60=0.00 avg300=0.00 total=1\n", MemoryPressureLevel::warning},
        {"garbage\n", MemoryPressureLevel::normal},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file ? c.file : "missing");
        if (c.file) {
            proc.writeFile(QStringLiteral("pressure/memory"), c.file);
        } else {
            // Removes what an earlier case may have left, so the cases can be put in another
            // order.
            proc.removeFile(QStringLiteral("pressure/memory"));
        }
        EXPECT_EQ(SystemMetricsService(sources()).captureMemoryMetrics().pressureLevel, c.level);
    }
}

TEST_F(SystemMetricsServiceTest, HeatIsTheHighestTripPointReachedInAnyZone)
{
    // Files written by earlier calls stay in place. An empty trip list therefore changes only the
    // temperature and keeps the zone's trip points, and a null temperature leaves the temp file
    // out. Values are in thousandths of a degree, as the kernel writes them.
    const auto zone = [this](int index, const char *temperature,
                             std::initializer_list<std::pair<const char *, const char *>> trips) {
        const QString folder = QStringLiteral("class/thermal/thermal_zone") + QString::number(index);
        if (temperature) {
            sys.writeFile(folder + QStringLiteral("/temp"), QByteArray(temperature) + '\n');
        }
        int trip = 0;
        for (const auto &[tripTemperature, type] : trips) {
            const QString prefix = folder + QStringLiteral("/trip_point_") + QString::number(trip++);
            sys.writeFile(prefix + QStringLiteral("_temp"), QByteArray(tripTemperature) + '\n');
            sys.writeFile(prefix + QStringLiteral("_type"), QByteArray(type) + '\n');
        }
    };
    const auto level = [this] { return SystemMetricsService(sources()).captureThermalLevel(); };

    EXPECT_EQ(level(), ThermalLevel::unreadable) << "no zones";
    // A zone whose temperature cannot be read says nothing.
    zone(3, nullptr, {{"1000", "critical"}});
    zone(4, "n/a", {{"1000", "critical"}});
    EXPECT_EQ(level(), ThermalLevel::unreadable) << "no temperature";
    zone(0, "45000", {{"60000", "active"}, {"90000", "passive"}, {"105000", "critical"}});
    EXPECT_EQ(level(), ThermalLevel::nominal);
    // Reaching a trip point exactly is enough: 60000 meets the active point, which means fair.
    zone(0, "60000", {});
    EXPECT_EQ(level(), ThermalLevel::fair);
    zone(1, "80000", {{"80000", "hot"}});
    EXPECT_EQ(level(), ThermalLevel::serious);
    zone(0, "95000", {});
    // Zone 0 is past its passive point at 90000 but short of critical at 105000, while zone 1
    // still sits on its hot point.
    EXPECT_EQ(level(), ThermalLevel::serious);
    // A trip point at zero degrees is an unused one, not a limit.
    zone(2, "30000", {{"0", "critical"}, {"-274000", "critical"}});
    EXPECT_EQ(level(), ThermalLevel::serious);
    // One zone at its critical point outranks the lower levels of the others.
    zone(0, "105000", {});
    EXPECT_EQ(level(), ThermalLevel::critical);
}

TEST_F(SystemMetricsServiceTest, DiskFiguresDescribeTheVolumeOfTheHomeFolder)
{
    // The temporary home lies on a real volume whose size differs by machine, so only relations
    // between the figures are checked. They come from a single capture, which lets the equalities
    // be exact.
    const DiskSpaceInfo disk = SystemMetricsService(sources()).captureDiskSpace();
    EXPECT_GT(disk.totalBytes, 0);
    EXPECT_GT(disk.availableImportantBytes, 0);
    EXPECT_EQ(disk.strictlyFreeBytes, disk.availableImportantBytes);
    EXPECT_EQ(disk.usedBytes, disk.totalBytes - disk.availableImportantBytes);

    SystemMetricsSources missing = sources();
    missing.volumePath = home.filePath(QStringLiteral("no such folder"));
    const DiskSpaceInfo none = SystemMetricsService(missing).captureDiskSpace();
    EXPECT_EQ(none.totalBytes, 0);
    EXPECT_EQ(none.availableImportantBytes, 0);
    EXPECT_EQ(none.strictlyFreeBytes, 0);
    EXPECT_EQ(none.usedBytes, 0);
}

} // namespace
} // namespace tovrel
