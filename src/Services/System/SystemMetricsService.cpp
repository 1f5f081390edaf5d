/*
 * Takes processor, disk, memory and thermal readings on request and turns them into percentages,
 * byte counts and levels. Processor shares come from the growth of tick counters between two
 * captures, so the last sample is kept behind a mutex and the first capture estimates from the
 * load average. The other captures keep nothing between calls. A source that cannot be read does
 * not fail a capture; it leaves default values, an idle processor or an unreadable thermal level.
 */
#include "Services/System/SystemMetricsService.h"

#include "Platform/MemoryInfoReader.h"
#include "Platform/ProcessorLoad.h"
#include "Platform/ThermalZoneReader.h"
#include "Platform/VolumeCapacityReader.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tovrel {

namespace {

// Share of the last ten seconds in which tasks waited for memory. Some task waiting a tenth of the
// time is the point where a user starts to feel it; every task waiting that long is thrashing.
constexpr double warningSomeStallPercent = 10.0;
constexpr double criticalFullStallPercent = 10.0;

// A counter that went backwards counts as no growth; 5 after 8 gives 0, where plain unsigned
// subtraction would wrap to a huge number.
quint64 growth(quint64 current, quint64 previous)
{
    return current > previous ? current - previous : 0;
}

quint64 difference(quint64 minuend, quint64 subtrahend)
{
    return minuend > subtrahend ? minuend - subtrahend : 0;
}

// The critical test comes first because a full stall is also a partial one: 30 percent some with
// 12 full is critical, with 4 full only a warning. Without stall figures the level is normal.
MemoryPressureLevel pressureLevel(const std::optional<MemoryPressureStall> &stall)
{
    if (!stall) {
        return MemoryPressureLevel::normal;
    }
    if (stall->fullAverage10s >= criticalFullStallPercent) {
        return MemoryPressureLevel::critical;
    }
    return stall->someAverage10s >= warningSomeStallPercent ? MemoryPressureLevel::warning
                                                            : MemoryPressureLevel::normal;
}

} // namespace

// Fills in the sources left empty, so captureCPUMetrics() can call both without a check.
SystemMetricsService::SystemMetricsService(SystemMetricsSources sources) : m_sources(std::move(sources))
{
    if (!m_sources.loadAverages) {
        m_sources.loadAverages = &ProcessorLoad::loadAverages;
    }
    if (!m_sources.activeProcessorCount) {
        m_sources.activeProcessorCount = &ProcessorLoad::activeProcessorCount;
    }
}

std::optional<CPUTickSample> SystemMetricsService::readRawCPUTicks() const
{
    return ProcStatReader(m_sources.procRoot).processorTicks();
}

CPUMetrics SystemMetricsService::captureCPUMetrics()
{
    const std::array<double, 3> loads = m_sources.loadAverages();
    CPUMetrics metrics;
    metrics.coreCount = m_sources.activeProcessorCount();
    metrics.loadAverage1m = loads[0];
    metrics.loadAverage5m = loads[1];
    metrics.loadAverage15m = loads[2];
    // This stands when the ticks cannot be read or have not moved since the last capture.
    metrics.idlePercent = 100;

    // The lock also covers reading the ticks, so overlapping captures store their samples in the
    // order they were read.
    const std::lock_guard lock(m_mutex);
    const std::optional<CPUTickSample> ticks = readRawCPUTicks();
    if (!ticks) {
        return metrics;
    }
    if (!m_previousSample) {
        // A load of 2 on 8 cores gives 25 percent busy, split into 17.5 user and 7.5 system, with
        // 75 idle. The busy share is kept between 2 and 95.
        double busy = loads[0] / static_cast<double>(std::max<qint64>(metrics.coreCount, 1)) * 100.0;
        // NaN fails every "less than" test and would otherwise end up in the last branch as 95
        // percent busy.
        if (std::isnan(busy) || busy < 2) {
            busy = 2;
            metrics.idlePercent = 98;
        } else if (busy < 95) {
            metrics.idlePercent = std::max(100.0 - busy, 0.0);
        } else {
            busy = 95;
            metrics.idlePercent = 5;
        }
        metrics.userPercent = 0.7 * busy;
        metrics.systemPercent = 0.3 * busy;
    } else {
        // Growth of 30 user, 10 nice, 10 system and 50 idle gives 40 percent user, 10 system and
        // 50 idle.
        const quint64 busyUser =
            growth(ticks->user, m_previousSample->user) + growth(ticks->nice, m_previousSample->nice);
        const quint64 system = growth(ticks->system, m_previousSample->system);
        const quint64 idle = growth(ticks->idle, m_previousSample->idle);
        const quint64 total = busyUser + system + idle;
        if (total > 0) {
            const auto percentOfTotal = [total](quint64 part) {
                return static_cast<double>(part) / static_cast<double>(total) * 100.0;
            };
            metrics.userPercent = percentOfTotal(busyUser);
            metrics.systemPercent = percentOfTotal(system);
            metrics.idlePercent = percentOfTotal(idle);
        }
    }
    m_previousSample = ticks;
    return metrics;
}

DiskSpaceInfo SystemMetricsService::captureDiskSpace() const
{
    const std::optional<VolumeCapacity> capacity = VolumeCapacityReader::read(m_sources.volumePath);
    if (!capacity) {
        return {};
    }
    DiskSpaceInfo info;
    info.totalBytes = capacity->totalBytes;
    info.availableImportantBytes = capacity->availableBytes;
    info.strictlyFreeBytes = capacity->availableBytes;
    // Held at zero in case the available figure exceeds the total.
    info.usedBytes = std::max<qint64>(info.totalBytes - info.availableImportantBytes, 0);
    return info;
}

MemoryMetrics SystemMetricsService::captureMemoryMetrics() const
{
    const MemoryInfoReader reader(m_sources.procRoot);
    MemoryMetrics metrics;
    if (const std::optional<QHash<QByteArray, quint64>> info = reader.memoryInfo()) {
        const auto value = [&info](const char *key) { return info->value(key, 0); };
        metrics.physicalTotalBytes = value("MemTotal");
        metrics.appMemoryBytes = value("AnonPages") + value("Shmem");
        metrics.wiredBytes = value("SUnreclaim") + value("PageTables") + value("Mlocked");
        metrics.compressedBytes = value("Zswap");
        // The kernel counts shared memory within "Cached"; it is already in the application figure
        // above, so it is taken out here.
        metrics.cachedFilesBytes = difference(value("Cached"), value("Shmem"));
        metrics.freeBytes = value("MemFree");
        metrics.swapTotalBytes = value("SwapTotal");
        metrics.swapUsedBytes = difference(value("SwapTotal"), value("SwapFree"));
        // A missing key reads as 0, which would look like no headroom at all, hence the explicit
        // test. The percentage is cut, not rounded: 3 of 16 GiB is 18.75 and gives 18.
        if (info->contains("MemAvailable") && metrics.physicalTotalBytes > 0) {
            const double available = static_cast<double>(value("MemAvailable")) /
                                     static_cast<double>(metrics.physicalTotalBytes) * 100.0;
            metrics.headroomPercent = std::clamp<qint64>(static_cast<qint64>(available), 0, 100);
        }
    }
    // Read separately, so the level is set even when the memory figures are missing.
    metrics.pressureLevel = pressureLevel(reader.pressureStall());
    return metrics;
}

ThermalLevel SystemMetricsService::captureThermalLevel() const
{
    const std::optional<int> state = ThermalZoneReader(m_sources.sysRoot).thermalState();
    return state ? thermalLevelFromThermalState(*state) : ThermalLevel::unreadable;
}

} // namespace tovrel
