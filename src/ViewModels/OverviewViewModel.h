#pragma once

#include "Models/CPUMetrics.h"
#include "Models/DiskSpaceInfo.h"
#include "Models/FullDiskAccessStatus.h"
#include "Models/MemoryMetrics.h"
#include "Models/SystemTelemetrySnapshot.h"
#include "Models/ThermalLevel.h"
#include "ViewModels/AccessProbe.h"
#include "ViewModels/Clock.h"
#include "ViewModels/Gadgets/CPUMetricsGadget.h"
#include "ViewModels/Gadgets/DiskSpaceInfoGadget.h"
#include "ViewModels/Gadgets/MemoryMetricsGadget.h"
#include "ViewModels/Pause.h"
#include "ViewModels/SystemMetricsSeams.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QVariant>

#include <optional>
#include <stop_token>

namespace tovrel {

// The machine figures behind the Home section: the startup volume, processor, memory, heat, the last
// known Full Disk Access status and when the figures were read. They come from its own fast refresh
// and from every diagnostics sample the application state forwards; the last writer wins, field by
// field. Every assignment notifies, also of an equal value.
class OverviewViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(tovrel::DiskSpaceInfoGadget diskSpace READ diskSpaceForQml NOTIFY diskSpaceChanged)
    Q_PROPERTY(tovrel::CPUMetricsGadget cpuMetrics READ cpuMetricsForQml NOTIFY cpuMetricsChanged)
    Q_PROPERTY(tovrel::MemoryMetricsGadget memoryMetrics READ memoryMetricsForQml NOTIFY memoryMetricsChanged)
    Q_PROPERTY(QString thermalLevel READ thermalLevelForQml NOTIFY thermalLevelChanged)
    Q_PROPERTY(QString fullDiskAccess READ fullDiskAccessForQml NOTIFY fullDiskAccessChanged)
    Q_PROPERTY(QVariant lastUpdated READ lastUpdatedForQml NOTIFY lastUpdatedChanged)

public:
    // Starts nothing and reads nothing.
    OverviewViewModel(SystemMetricsSeams metrics, AccessProbe checkFullDiskAccess, Pause pause = timerPause(),
                      Clock clock = systemClock(), QObject *parent = nullptr);
    ~OverviewViewModel() override;

    // Reads every figure afresh and publishes all six: a processor primer, a 250 ms pause (a stop ends it
    // at once and the refresh goes on), the four readings started together, then the access status and
    // the time. Runs in the caller's task.
    QCoro::Task<> refreshFastMetrics();
    // Takes over the figures of one diagnostics sample; the access status stays as it is.
    void applyTelemetrySnapshot(const SystemTelemetrySnapshot &snapshot);
    // Ends a running pause at once, for quitting.
    void stopAll();

    const DiskSpaceInfo &diskSpace() const { return m_diskSpace; }
    const CPUMetrics &cpuMetrics() const { return m_cpuMetrics; }
    const MemoryMetrics &memoryMetrics() const { return m_memoryMetrics; }
    ThermalLevel thermalLevel() const { return m_thermalLevel; }
    FullDiskAccessStatus fullDiskAccess() const { return m_fullDiskAccess; }
    // Written by the application state whenever it learns the status.
    void setFullDiskAccess(FullDiskAccessStatus status);
    const std::optional<QDateTime> &lastUpdated() const { return m_lastUpdated; }

    DiskSpaceInfoGadget diskSpaceForQml() const { return DiskSpaceInfoGadget(m_diskSpace); }
    CPUMetricsGadget cpuMetricsForQml() const { return CPUMetricsGadget(m_cpuMetrics); }
    MemoryMetricsGadget memoryMetricsForQml() const { return MemoryMetricsGadget(m_memoryMetrics); }
    QString thermalLevelForQml() const { return rawValue(m_thermalLevel); }
    QString fullDiskAccessForQml() const;
    QVariant lastUpdatedForQml() const;

signals:
    void diskSpaceChanged();
    void cpuMetricsChanged();
    void memoryMetricsChanged();
    void thermalLevelChanged();
    void fullDiskAccessChanged();
    void lastUpdatedChanged();

private:
    void setDiskSpace(const DiskSpaceInfo &disk);
    void setCPUMetrics(const CPUMetrics &cpu);
    void setMemoryMetrics(const MemoryMetrics &memory);
    void setThermalLevel(ThermalLevel level);
    void setLastUpdated(const QDateTime &time);

    SystemMetricsSeams m_metrics;
    AccessProbe m_checkFullDiskAccess;
    Pause m_pause;
    Clock m_clock;
    std::stop_source m_stop;

    DiskSpaceInfo m_diskSpace;
    CPUMetrics m_cpuMetrics = CPUMetrics::empty();
    MemoryMetrics m_memoryMetrics;
    ThermalLevel m_thermalLevel = ThermalLevel::nominal;
    FullDiskAccessStatus m_fullDiskAccess = FullDiskAccessStatus::unknown;
    std::optional<QDateTime> m_lastUpdated;
};

} // namespace tovrel
