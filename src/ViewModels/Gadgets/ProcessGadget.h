/*
 * Presents one process record to QML as read-only properties and keeps the record whole for C++.
 * Stored fields pass straight through, the bundle fields are wrapped as variants in the .cpp, and
 * the last three properties call methods of the record on every read.
 * TelemetrySnapshotGadget::processes() makes a list of these, and a KeyedListModel can hold them
 * as rows, keyed for example by pid.
 */
#pragma once

#include "Models/ProcessItem.h"

#include <QMetaType>
#include <QVariant>

namespace tovrel {

// One process as a row of the process tables: the record's fields, with optionals undefined when none,
// and what the record answers (state text, whether it may be quit, where to reveal it).
class ProcessGadget
{
    // The declaration order sets the role numbers in a KeyedListModel: pid is Qt::UserRole + 1 and
    // revealURL, the twentieth, + 20. A property put in between shifts those after it, so QML
    // should use role names.
    Q_GADGET
    Q_PROPERTY(qint32 pid READ pid)
    Q_PROPERTY(qint32 parentPID READ parentPID)
    Q_PROPERTY(quint32 uid READ uid)
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(QString groupName READ groupName)
    Q_PROPERTY(QString plainEnglishRole READ plainEnglishRole)
    Q_PROPERTY(QString executablePath READ executablePath)
    Q_PROPERTY(QVariant bundleIdentifier READ bundleIdentifier)
    Q_PROPERTY(QVariant bundleURL READ bundleURL)
    Q_PROPERTY(double cpuPercent READ cpuPercent)
    Q_PROPERTY(quint64 memoryBytes READ memoryBytes)
    Q_PROPERTY(QString stateCode READ stateCode)
    Q_PROPERTY(quint64 startTicks READ startTicks)
    Q_PROPERTY(bool isGUIApp READ isGUIApp)
    Q_PROPERTY(bool isKernelTask READ isKernelTask)
    Q_PROPERTY(bool isUnresponsiveSuspected READ isUnresponsiveSuspected)
    Q_PROPERTY(bool isProtectedSystemProcess READ isProtectedSystemProcess)
    Q_PROPERTY(QString stateDescription READ stateDescription)
    Q_PROPERTY(bool canUserQuit READ canUserQuit)
    Q_PROPERTY(QString revealURL READ revealURL)

public:
    ProcessGadget() = default;
    explicit ProcessGadget(ProcessItem record) : m_record(std::move(record)) {}

    // Neither a property nor invokable, so QML can't call it; QML passes the gadget itself and C++
    // unwraps it here.
    const ProcessItem &record() const { return m_record; }

    qint32 pid() const { return m_record.pid; }
    qint32 parentPID() const { return m_record.parentPID; }
    quint32 uid() const { return m_record.uid; }
    QString name() const { return m_record.name; }
    QString groupName() const { return m_record.groupName; }
    QString plainEnglishRole() const { return m_record.plainEnglishRole; }
    QString executablePath() const { return m_record.executablePath; }
    QVariant bundleIdentifier() const;
    QVariant bundleURL() const;
    double cpuPercent() const { return m_record.cpuPercent; }
    quint64 memoryBytes() const { return m_record.memoryBytes; }
    QString stateCode() const { return m_record.stateCode; }
    // QML holds numbers as doubles, exact up to 2^53, so C++ should take the ticks from record()
    // and not from a number sent back by QML.
    quint64 startTicks() const { return m_record.startTicks; }
    bool isGUIApp() const { return m_record.isGUIApp; }
    bool isKernelTask() const { return m_record.isKernelTask; }
    bool isUnresponsiveSuspected() const { return m_record.isUnresponsiveSuspected; }
    bool isProtectedSystemProcess() const { return m_record.isProtectedSystemProcess; }
    QString stateDescription() const { return m_record.stateDescription(); }
    bool canUserQuit() const { return m_record.canUserQuit(); }
    QString revealURL() const { return m_record.revealURL(); }

private:
    // The class declares no operator==, so KeyedListModel compares two rows property by property:
    // a difference in a field without a property is stored by apply() but not signalled.
    ProcessItem m_record;
};

} // namespace tovrel
