/*
 * Presents a duplicate group to QML: plain fields pass straight through, the reclaimable size is
 * asked of the record, and the copies are wrapped one by one in the .cpp.
 */
#pragma once

#include "Models/DuplicateFileGroup.h"

#include <QMetaType>
#include <QVariantList>

namespace tovrel {

// One duplicate group as QML reads it: its copies as DuplicateFileCopyGadget values, made on each read.
class DuplicateFileGroupGadget
{
    Q_GADGET
    Q_PROPERTY(QString id READ id)
    Q_PROPERTY(QString sha256 READ sha256)
    Q_PROPERTY(qint64 fileSizeBytes READ fileSizeBytes)
    Q_PROPERTY(QVariantList copies READ copies)
    Q_PROPERTY(qint64 reclaimableBytes READ reclaimableBytes)

public:
    DuplicateFileGroupGadget() = default;
    explicit DuplicateFileGroupGadget(DuplicateFileGroup record) : m_record(std::move(record)) {}

    const DuplicateFileGroup &record() const { return m_record; }

    QString id() const { return m_record.id; }
    QString sha256() const { return m_record.sha256; }
    qint64 fileSizeBytes() const { return m_record.fileSizeBytes; }
    // Builds a fresh list on every call, so a loop in QML should read it once and keep the result.
    QVariantList copies() const;
    qint64 reclaimableBytes() const { return m_record.reclaimableBytes(); }

private:
    DuplicateFileGroup m_record;
};

} // namespace tovrel
