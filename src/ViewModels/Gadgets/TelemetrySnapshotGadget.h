#pragma once

#include "Models/SystemTelemetrySnapshot.h"
#include "ViewModels/Gadgets/CPUMetricsGadget.h"
#include "ViewModels/Gadgets/DiskSpaceInfoGadget.h"
#include "ViewModels/Gadgets/MemoryMetricsGadget.h"

#include <QDateTime>
#include <QMetaType>
#include <QVariantList>

namespace tovrel {

// One sample as QML reads it: the figures as gadgets, heat as its raw value, and the processes and
// groups as lists of ProcessGadget and ProcessGroupGadget values (made on each read; the tables are
// the view model's list models).
class TelemetrySnapshotGadget
{
    Q_GADGET
    Q_PROPERTY(QDateTime timestamp READ timestamp)
    Q_PROPERTY(tovrel::DiskSpaceInfoGadget disk READ disk)
    Q_PROPERTY(tovrel::MemoryMetricsGadget memory READ memory)
    Q_PROPERTY(tovrel::CPUMetricsGadget cpu READ cpu)
    Q_PROPERTY(QString thermal READ thermal)
    Q_PROPERTY(QVariantList processes READ processes)
    Q_PROPERTY(QVariantList processGroups READ processGroups)
    Q_PROPERTY(double kernelTaskCPUPercent READ kernelTaskCPUPercent)

public:
    TelemetrySnapshotGadget() = default;
    explicit TelemetrySnapshotGadget(SystemTelemetrySnapshot record) : m_record(std::move(record)) {}

    const SystemTelemetrySnapshot &record() const { return m_record; }

    QDateTime timestamp() const { return m_record.timestamp; }
    DiskSpaceInfoGadget disk() const { return DiskSpaceInfoGadget(m_record.disk); }
    MemoryMetricsGadget memory() const { return MemoryMetricsGadget(m_record.memory); }
    CPUMetricsGadget cpu() const { return CPUMetricsGadget(m_record.cpu); }
    QString thermal() const { return rawValue(m_record.thermal); }
    QVariantList processes() const;
    QVariantList processGroups() const;
    double kernelTaskCPUPercent() const { return m_record.kernelTaskCPUPercent; }

private:
    SystemTelemetrySnapshot m_record;
};

} // namespace tovrel
