/*
 * Holds one application record with a tick kept beside it, and offers both to QML read-only.
 * Getters read a stored field directly, turn an enumeration into text with rawValue(), or wrap an
 * optional as a variant in the .cpp. Two gadgets are equal when record and tick both match, which
 * is how KeyedListModel can tell whether a kept row must be signalled as changed.
 */
#pragma once

#include "Models/InstalledAppItem.h"

#include <QMetaType>
#include <QStringList>
#include <QVariant>

namespace tovrel {

// One application as a row of the Apps lists: the record's fields, with optionals undefined when none
// and enumerations as their raw values, and whether it is ticked for removal.
class InstalledAppGadget
{
    // In a KeyedListModel the declaration order sets the role numbers: id is Qt::UserRole + 1, url
    // + 2, and so on to isBulkSelected at + 15.
    Q_GADGET
    Q_PROPERTY(QString id READ id)
    Q_PROPERTY(QString url READ url)
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(QStringList alternateNames READ alternateNames)
    Q_PROPERTY(QString bundleIdentifier READ bundleIdentifier)
    Q_PROPERTY(QString version READ version)
    Q_PROPERTY(QString architecture READ architecture)
    Q_PROPERTY(qint64 sizeBytes READ sizeBytes)
    Q_PROPERTY(QVariant lastUsedDate READ lastUsedDate)
    Q_PROPERTY(QString lastUsedSource READ lastUsedSource)
    Q_PROPERTY(QVariant addedOrModifiedDate READ addedOrModifiedDate)
    Q_PROPERTY(bool isProtectedSystemApp READ isProtectedSystemApp)
    Q_PROPERTY(bool isCurrentlyRunning READ isCurrentlyRunning)
    Q_PROPERTY(QVariant likelyTrialReason READ likelyTrialReason)
    Q_PROPERTY(bool isBulkSelected READ isBulkSelected)

public:
    InstalledAppGadget() = default;
    // Needs the tick as well as the record, so gadgetList() and KeyedListModel::rowsFrom(), which
    // pass one argument, can't build this row.
    InstalledAppGadget(InstalledAppItem record, bool isBulkSelected)
        : m_record(std::move(record)), m_isBulkSelected(isBulkSelected)
    {}

    const InstalledAppItem &record() const { return m_record; }

    QString id() const { return m_record.id; }
    QString url() const { return m_record.url; }
    QString name() const { return m_record.name; }
    QStringList alternateNames() const { return m_record.alternateNames; }
    QString bundleIdentifier() const { return m_record.bundleIdentifier; }
    QString version() const { return m_record.version; }
    QString architecture() const { return rawValue(m_record.architecture); }
    qint64 sizeBytes() const { return m_record.sizeBytes; }
    QVariant lastUsedDate() const;
    QString lastUsedSource() const { return rawValue(m_record.lastUsedSource); }
    QVariant addedOrModifiedDate() const;
    bool isProtectedSystemApp() const { return m_record.isProtectedSystemApp; }
    bool isCurrentlyRunning() const { return m_record.isCurrentlyRunning; }
    QVariant likelyTrialReason() const;
    bool isBulkSelected() const { return m_isBulkSelected; }

    // Needs an operator== on the record type too; without one this is deleted, and
    // KeyedListModel::differs() falls back to comparing property by property.
    bool operator==(const InstalledAppGadget &) const = default;

private:
    InstalledAppItem m_record;
    bool m_isBulkSelected = false;
};

} // namespace tovrel
