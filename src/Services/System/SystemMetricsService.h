#pragma once

#include "Models/CPUMetrics.h"
#include "Models/DiskSpaceInfo.h"
#include "Models/MemoryMetrics.h"
#include "Models/ThermalLevel.h"
#include "Platform/ProcStatReader.h"

#include <QDir>
#include <QString>

#include <array>
#include <functional>
#include <mutex>
#include <optional>

namespace tovrel {

// Where the metrics service reads the machine's figures, injectable so tests run it on a fixture.
struct SystemMetricsSources
{
    QString procRoot = QStringLiteral("/proc");
    QString sysRoot = QStringLiteral("/sys");
    // The startup volume is the file system holding the home folder.
    QString volumePath = QDir::homePath();
    std::function<std::array<double, 3>()> loadAverages; // none: the system's
    std::function<qint64()> activeProcessorCount;        // none: the system's
};

// Machine-wide figures: processor split, startup volume, memory and heat. A serialised object whose only
// state is the previous processor tick sample, so each processor reading is the share of the time since
// the previous reading of the same instance. Nothing fails: a reading that cannot be taken gives neutral
// figures (zeros, an idle processor, normal pressure, full headroom, nominal heat).
class SystemMetricsService
{
public:
    explicit SystemMetricsService(SystemMetricsSources sources = {});

    // The first reading of an instance is an estimate from the one-minute load average.
    CPUMetrics captureCPUMetrics();
    DiskSpaceInfo captureDiskSpace() const;
    MemoryMetrics captureMemoryMetrics() const;
    // Unreadable when no thermal zone reports a temperature.
    ThermalLevel captureThermalLevel() const;

private:
    std::optional<CPUTickSample> readRawCPUTicks() const;

    SystemMetricsSources m_sources;
    std::mutex m_mutex;
    std::optional<CPUTickSample> m_previousSample;
};

} // namespace tovrel
