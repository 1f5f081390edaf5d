/*
 * Offers one group record to QML as read-only properties, each a direct read of a stored field.
 * Unlike ProcessGadget, whether the group may be quit and where to reveal it are fields filled in
 * beforehand, not answers worked out on reading.
 */
#pragma once

#include "Models/ProcessGroupItem.h"

#include <QMetaType>

namespace tovrel {

// One application group as a row of the leaderboards.
class ProcessGroupGadget
{
    Q_GADGET
    Q_PROPERTY(QString id READ id)
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(QString plainEnglishRole READ plainEnglishRole)
    Q_PROPERTY(qint64 processCount READ processCount)
    Q_PROPERTY(double totalCPUPercent READ totalCPUPercent)
    Q_PROPERTY(quint64 totalMemoryBytes READ totalMemoryBytes)
    Q_PROPERTY(qint32 primaryPID READ primaryPID)
    Q_PROPERTY(QList<qint32> pids READ pids)
    Q_PROPERTY(QList<quint64> pidStartTicks READ pidStartTicks)
    Q_PROPERTY(QString revealURL READ revealURL)
    Q_PROPERTY(bool canUserQuit READ canUserQuit)
    Q_PROPERTY(bool isSystemGroup READ isSystemGroup)

public:
    ProcessGroupGadget() = default;
    // The single record argument is what gadgetList() and KeyedListModel::rowsFrom() need to build
    // these; an rvalue record is moved through without a copy.
    explicit ProcessGroupGadget(ProcessGroupItem record) : m_record(std::move(record)) {}

    const ProcessGroupItem &record() const { return m_record; }

    QString id() const { return m_record.id; }
    QString name() const { return m_record.name; }
    QString plainEnglishRole() const { return m_record.plainEnglishRole; }
    // Read from its own field and not counted from pids, so whoever fills the record must keep the
    // two in step.
    qint64 processCount() const { return m_record.processCount; }
    double totalCPUPercent() const { return m_record.totalCPUPercent; }
    quint64 totalMemoryBytes() const { return m_record.totalMemoryBytes; }
    qint32 primaryPID() const { return m_record.primaryPID; }
    // Returned by value, but QList shares its data until one side changes it, so no elements are
    // copied here.
    QList<qint32> pids() const { return m_record.pids; }
    QList<quint64> pidStartTicks() const { return m_record.pidStartTicks; }
    QString revealURL() const { return m_record.revealURL; }
    bool canUserQuit() const { return m_record.canUserQuit; }
    bool isSystemGroup() const { return m_record.isSystemGroup; }

private:
    ProcessGroupItem m_record;
};

} // namespace tovrel
