#include "support/ProcessRecords.h"

namespace tovrel::test {

ProcessItem sampledProcess(qint32 pid, const char *name, double cpuPercent, quint64 memoryBytes)
{
    ProcessItem item;
    item.pid = pid;
    item.uid = sampledUserId;
    item.name = QString::fromUtf8(name);
    item.groupName = item.name;
    item.executablePath = QStringLiteral("/usr/bin/") + item.name;
    item.cpuPercent = cpuPercent;
    item.memoryBytes = memoryBytes;
    item.stateCode = QStringLiteral("S");
    item.startTicks = 1000 + static_cast<quint64>(pid);
    item.programUID = sampledUserId;
    item.programPID = sampledProgramPID;
    return item;
}

QList<qint32> pidsOf(const QList<ProcessItem> &processes)
{
    QList<qint32> pids;
    for (const ProcessItem &process : processes) {
        pids.append(process.pid);
    }
    return pids;
}

} // namespace tovrel::test
