#pragma once

#include "Models/ProcessItem.h"
#include "Models/ShownName.h"
#include "Views/Theme/DS.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace tovrel {

// One row of the activity sheet's process table: its figures as shown, the status as a badge or a
// plain text, and whether it can be quit.
class ProcessTableRow
{
    Q_GADGET
    Q_PROPERTY(qint32 pid READ pid)
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(QString role READ role)
    Q_PROPERTY(QString iconPath READ revealPath)
    Q_PROPERTY(bool isKernelTask READ isKernelTask)
    Q_PROPERTY(bool isTinted READ isTinted)
    Q_PROPERTY(QString pidText READ pidText)
    Q_PROPERTY(QString cpuText READ cpuText)
    Q_PROPERTY(QColor cpuColor READ cpuColor)
    Q_PROPERTY(QString memoryText READ memoryText)
    Q_PROPERTY(QString statusText READ statusText)
    // A BadgeTone::Tone, or -1 for a plain text.
    Q_PROPERTY(int statusTone READ statusTone)
    Q_PROPERTY(bool canQuit READ canQuit)
    Q_PROPERTY(QString quitAccessibleName READ quitAccessibleName)
    Q_PROPERTY(QString forceQuitAccessibleName READ forceQuitAccessibleName)
    Q_PROPERTY(QString forceQuitTooltip READ forceQuitTooltip)
    Q_PROPERTY(QString revealAccessibleName READ revealAccessibleName)
    // The row as a screen reader names it: processes often share a name, never a PID.
    Q_PROPERTY(QString accessibleName READ identity)

public:
    static constexpr int plainStatus = -1;

    ProcessTableRow() = default;
    ProcessTableRow(ProcessItem process, QColor cpuColor);

    const ProcessItem &record() const { return m_record; }

    qint32 pid() const { return m_record.pid; }
    QString name() const { return ShownName::name(m_record.name); }
    QString role() const { return m_record.plainEnglishRole; }
    QString revealPath() const { return m_record.revealURL(); }
    bool isKernelTask() const { return m_record.isKernelTask; }
    bool isTinted() const { return m_record.isUnresponsiveSuspected; }
    QString pidText() const { return QString::number(m_record.pid); }
    QString cpuText() const;
    QColor cpuColor() const { return m_cpuColor; }
    QString memoryText() const;
    QString statusText() const;
    int statusTone() const;
    bool canQuit() const { return m_record.canUserQuit(); }
    QString quitAccessibleName() const { return QStringLiteral("Quit ") + identity(); }
    QString forceQuitAccessibleName() const { return QStringLiteral("Force Quit ") + identity(); }
    QString forceQuitTooltip() const { return QStringLiteral("Force Quit ") + name(); }
    QString revealAccessibleName() const { return QStringLiteral("Reveal ") + identity(); }

    // The pending value of a quit of this process as the row's sample showed it.
    QVariant quitPrompt(bool force) const;

    // "<name> (PID <pid>)".
    QString identity() const;

private:
    ProcessItem m_record;
    QColor m_cpuColor;
};

// The rows the table shows: the first 80 of `processes`, in order.
QList<ProcessTableRow> processTableRows(const QList<ProcessItem> &processes, const DSColors &colors);

} // namespace tovrel
