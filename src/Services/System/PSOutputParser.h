#pragma once

#include <QList>
#include <QString>

namespace tovrel {

// One line of "ps -axo pid=,ppid=,pcpu=,rss=,state=,uid=,comm=".
struct PSOutputRow
{
    qint32 pid = 0;
    qint32 parentPID = 0;
    double cpuPercent = 0.0;
    quint64 residentKiB = 0;
    QString state;
    quint32 uid = 0;
    QString command;

    bool operator==(const PSOutputRow &) const = default;
};

namespace PSOutputParser {

// The rows of the output, in its order. Skipped: lines without exactly seven columns, lines with a
// number that does not parse for its type (a processor share must be finite and not negative), and
// exited processes (state Z, or a "<defunct>" command).
// The command is the rest of the line and may hold spaces. The uninterruptible-wait letter D is read
// as U, the letter the rest of the system knows.
QList<PSOutputRow> parse(const QString &text);

} // namespace PSOutputParser

} // namespace tovrel
