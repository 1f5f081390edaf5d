#include "ViewModels/OverviewViewModel.h"

#include "ViewModels/OptionalVariant.h"

#include <QCoroFuture>
#include <QPointer>

namespace tovrel {

namespace {

using namespace std::chrono_literals;

// Long enough for the processor reading after it to measure a real interval.
constexpr auto primerPause = 250ms;

struct FastReadings
{
    DiskSpaceInfo disk;
    CPUMetrics cpu;
    MemoryMetrics memory;
    ThermalLevel thermal = ThermalLevel::nominal;
};

// The four readings, started together by the caller and awaited in the order disk, processor, memory,
// heat. Works on the futures alone, so the view model may go meanwhile.
QCoro::Task<FastReadings> gatherReadings(QFuture<DiskSpaceInfo> disk, QFuture<CPUMetrics> cpu,
                                         QFuture<MemoryMetrics> memory, QFuture<ThermalLevel> thermal)
{
    FastReadings readings;
    readings.disk = co_await disk;
    readings.cpu = co_await cpu;
    readings.memory = co_await memory;
    readings.thermal = co_await thermal;
    co_return readings;
}

} // namespace

OverviewViewModel::OverviewViewModel(SystemMetricsSeams metrics, AccessProbe checkFullDiskAccess, Pause pause,
                                     Clock clock, QObject *parent)
    : QObject(parent), m_metrics(std::move(metrics)), m_checkFullDiskAccess(std::move(checkFullDiskAccess)),
      m_pause(std::move(pause)), m_clock(std::move(clock))
{}

OverviewViewModel::~OverviewViewModel()
{
    stopAll();
}

void OverviewViewModel::stopAll()
{
    m_stop.request_stop();
}

QCoro::Task<> OverviewViewModel::refreshFastMetrics()
{
    const QPointer<OverviewViewModel> self(this);
    // A service without a previous processor sample can only estimate; the primer leaves one, so the
    // reading after the pause measures the load over the pause.
    co_await m_metrics.captureCPUMetrics();
    if (!self) {
        co_return;
    }
    co_await m_pause(primerPause, m_stop.get_token());
    if (!self) {
        co_return;
    }
    const FastReadings readings =
        co_await gatherReadings(m_metrics.captureDiskSpace(), m_metrics.captureCPUMetrics(),
                                m_metrics.captureMemoryMetrics(), m_metrics.captureThermalLevel());
    if (!self) {
        co_return;
    }
    setDiskSpace(readings.disk);
    setCPUMetrics(readings.cpu);
    setMemoryMetrics(readings.memory);
    setThermalLevel(readings.thermal);
    setFullDiskAccess(m_checkFullDiskAccess());
    setLastUpdated(m_clock());
}

void OverviewViewModel::applyTelemetrySnapshot(const SystemTelemetrySnapshot &snapshot)
{
    setDiskSpace(snapshot.disk);
    setCPUMetrics(snapshot.cpu);
    setMemoryMetrics(snapshot.memory);
    setThermalLevel(snapshot.thermal);
    setLastUpdated(snapshot.timestamp);
}

void OverviewViewModel::setDiskSpace(const DiskSpaceInfo &disk)
{
    m_diskSpace = disk;
    emit diskSpaceChanged();
}

void OverviewViewModel::setCPUMetrics(const CPUMetrics &cpu)
{
    m_cpuMetrics = cpu;
    emit cpuMetricsChanged();
}

void OverviewViewModel::setMemoryMetrics(const MemoryMetrics &memory)
{
    m_memoryMetrics = memory;
    emit memoryMetricsChanged();
}

void OverviewViewModel::setThermalLevel(ThermalLevel level)
{
    m_thermalLevel = level;
    emit thermalLevelChanged();
}

void OverviewViewModel::setFullDiskAccess(FullDiskAccessStatus status)
{
    m_fullDiskAccess = status;
    emit fullDiskAccessChanged();
}

void OverviewViewModel::setLastUpdated(const QDateTime &time)
{
    m_lastUpdated = time;
    emit lastUpdatedChanged();
}

QString OverviewViewModel::fullDiskAccessForQml() const
{
    return caseName(m_fullDiskAccess);
}

QVariant OverviewViewModel::lastUpdatedForQml() const
{
    return optionalVariant(m_lastUpdated);
}

} // namespace tovrel
