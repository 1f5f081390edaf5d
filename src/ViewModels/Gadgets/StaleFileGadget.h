/*
 * Joins an old file's record with a day count worked out elsewhere, and offers both to QML
 * read-only. The count is fixed when the gadget is made, so a new day needs a new gadget.
 */
#pragma once

#include "Models/StaleFileItem.h"

#include <QDateTime>
#include <QMetaType>

namespace tovrel {

// One old file as a row of the old-files list: the record's fields and its whole days unused as the view
// model counted them.
class StaleFileGadget
{
    Q_GADGET
    Q_PROPERTY(QString id READ id)
    Q_PROPERTY(QString url READ url)
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(QString parentDirectoryName READ parentDirectoryName)
    Q_PROPERTY(qint64 sizeBytes READ sizeBytes)
    Q_PROPERTY(QDateTime effectiveLastAccessDate READ effectiveLastAccessDate)
    Q_PROPERTY(bool isSelected READ isSelected)
    Q_PROPERTY(qint64 daysStale READ daysStale)

public:
    StaleFileGadget() = default;
    StaleFileGadget(StaleFileItem record, qint64 daysStale)
        : m_record(std::move(record)), m_daysStale(daysStale)
    {}

    const StaleFileItem &record() const { return m_record; }

    QString id() const { return m_record.id; }
    QString url() const { return m_record.url; }
    // The record's own name() doesn't return a QString; toString() makes one that stays valid
    // without the record.
    QString name() const { return m_record.name().toString(); }
    QString parentDirectoryName() const { return m_record.parentDirectoryName().toString(); }
    qint64 sizeBytes() const { return m_record.sizeBytes; }
    QDateTime effectiveLastAccessDate() const { return m_record.effectiveLastAccessDate; }
    bool isSelected() const { return m_record.isSelected; }
    qint64 daysStale() const { return m_daysStale; }

    // Includes the day count: the same record at 30 and then 31 days compares unequal, so
    // KeyedListModel signals the row as changed.
    bool operator==(const StaleFileGadget &) const = default;

private:
    StaleFileItem m_record;
    qint64 m_daysStale = 0;
};

} // namespace tovrel
