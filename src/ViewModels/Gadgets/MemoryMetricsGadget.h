/*
 * Gives QML a read-only snapshot of one set of memory figures. Most getters return a stored field,
 * the pressure level is turned into text, and the used bytes and fraction are worked out by the
 * record when read. TelemetrySnapshotGadget::memory() returns such a gadget by value, so what QML
 * holds is independent of the next sample.
 */
#pragma once

#include "Models/MemoryMetrics.h"

#include <QMetaType>
#include <QString>

namespace tovrel {

// Memory figures as QML reads them; the pressure level as its raw value.
class MemoryMetricsGadget
{
    Q_GADGET
    Q_PROPERTY(quint64 physicalTotalBytes READ physicalTotalBytes)
    Q_PROPERTY(quint64 appMemoryBytes READ appMemoryBytes)
    Q_PROPERTY(quint64 wiredBytes READ wiredBytes)
    Q_PROPERTY(quint64 compressedBytes READ compressedBytes)
    Q_PROPERTY(quint64 cachedFilesBytes READ cachedFilesBytes)
    Q_PROPERTY(quint64 freeBytes READ freeBytes)
    Q_PROPERTY(quint64 swapTotalBytes READ swapTotalBytes)
    Q_PROPERTY(quint64 swapUsedBytes READ swapUsedBytes)
    Q_PROPERTY(QString pressureLevel READ pressureLevel)
    Q_PROPERTY(qint64 headroomPercent READ headroomPercent)
    Q_PROPERTY(quint64 usedBytes READ usedBytes)
    Q_PROPERTY(double usedFraction READ usedFraction)

public:
    MemoryMetricsGadget() = default;
    explicit MemoryMetricsGadget(const MemoryMetrics &record) : m_record(record) {}

    const MemoryMetrics &record() const { return m_record; }

    // The byte counts are unsigned: in C++ a difference below zero wraps round to a huge number,
    // so compare before subtracting. QML reads them as doubles, exact up to 2^53.
    quint64 physicalTotalBytes() const { return m_record.physicalTotalBytes; }
    quint64 appMemoryBytes() const { return m_record.appMemoryBytes; }
    quint64 wiredBytes() const { return m_record.wiredBytes; }
    quint64 compressedBytes() const { return m_record.compressedBytes; }
    quint64 cachedFilesBytes() const { return m_record.cachedFilesBytes; }
    quint64 freeBytes() const { return m_record.freeBytes; }
    quint64 swapTotalBytes() const { return m_record.swapTotalBytes; }
    quint64 swapUsedBytes() const { return m_record.swapUsedBytes; }
    QString pressureLevel() const { return rawValue(m_record.pressureLevel); }
    qint64 headroomPercent() const { return m_record.headroomPercent; }
    // A method of the record, unlike the fields above, so it follows from the same snapshot as
    // they do.
    quint64 usedBytes() const { return m_record.usedBytes(); }
    double usedFraction() const { return m_record.usedFraction(); }

private:
    MemoryMetrics m_record;
};

} // namespace tovrel
