/*
 * Wraps a copy of a processor load record in a value type with read-only properties for QML. The
 * getters read from that copy, so a gadget keeps the figures it was built with, and new figures
 * need a new gadget.
 */
#pragma once

#include "Models/CPUMetrics.h"

#include <QMetaType>

namespace tovrel {

// Processor load as QML reads it.
class CPUMetricsGadget
{
    // A gadget has no signals, so its properties carry no NOTIFY; the owner has to announce that
    // the whole value was replaced.
    Q_GADGET
    Q_PROPERTY(double userPercent READ userPercent)
    Q_PROPERTY(double systemPercent READ systemPercent)
    Q_PROPERTY(double idlePercent READ idlePercent)
    Q_PROPERTY(qint64 coreCount READ coreCount)
    Q_PROPERTY(double loadAverage1m READ loadAverage1m)
    Q_PROPERTY(double loadAverage5m READ loadAverage5m)
    Q_PROPERTY(double loadAverage15m READ loadAverage15m)
    Q_PROPERTY(double totalActivePercent READ totalActivePercent)

public:
    CPUMetricsGadget() = default;
    explicit CPUMetricsGadget(const CPUMetrics &record) : m_record(record) {}

    const CPUMetrics &record() const { return m_record; }

    double userPercent() const { return m_record.userPercent; }
    double systemPercent() const { return m_record.systemPercent; }
    double idlePercent() const { return m_record.idlePercent; }
    qint64 coreCount() const { return m_record.coreCount; }
    double loadAverage1m() const { return m_record.loadAverage1m; }
    double loadAverage5m() const { return m_record.loadAverage5m; }
    double loadAverage15m() const { return m_record.loadAverage15m; }
    // Computed by the record at each read, not stored here.
    double totalActivePercent() const { return m_record.totalActivePercent(); }

private:
    CPUMetrics m_record;
};

} // namespace tovrel
