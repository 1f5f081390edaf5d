/*
 * Wraps one DiskSpaceInfo value so that QML can read it through read-only properties, while C++
 * gets the whole record back from record().
 */
#pragma once

#include "Models/DiskSpaceInfo.h"

#include <QMetaType>

namespace tovrel {

// The startup volume's figures as QML reads them.
class DiskSpaceInfoGadget
{
    Q_GADGET
    Q_PROPERTY(qint64 totalBytes READ totalBytes)
    Q_PROPERTY(qint64 availableImportantBytes READ availableImportantBytes)
    Q_PROPERTY(qint64 strictlyFreeBytes READ strictlyFreeBytes)
    Q_PROPERTY(qint64 usedBytes READ usedBytes)
    Q_PROPERTY(bool isLowForSwap READ isLowForSwap)

public:
    DiskSpaceInfoGadget() = default;
    // Copies the record, so the gadget is a snapshot: newer figures need a new gadget.
    explicit DiskSpaceInfoGadget(const DiskSpaceInfo &record) : m_record(record) {}

    const DiskSpaceInfo &record() const { return m_record; }

    qint64 totalBytes() const { return m_record.totalBytes; }
    qint64 availableImportantBytes() const { return m_record.availableImportantBytes; }
    qint64 strictlyFreeBytes() const { return m_record.strictlyFreeBytes; }
    qint64 usedBytes() const { return m_record.usedBytes; }
    // The record works this out on every read; no result is cached here.
    bool isLowForSwap() const { return m_record.isLowForSwap(); }

private:
    DiskSpaceInfo m_record;
};

} // namespace tovrel
