#pragma once

#include "Models/ProcessItem.h"

#include <QList>

namespace tovrel::test {

// The program's own user and process id that sampledProcess records carry.
inline constexpr quint32 sampledUserId = 501;
inline constexpr qint32 sampledProgramPID = 99;

// A process of the program's user, as a sample shows it: its group named like it, in state "S",
// started at 1000 + pid clock ticks, and one the user may quit.
ProcessItem sampledProcess(qint32 pid, const char *name, double cpuPercent = 1, quint64 memoryBytes = 1000);

// The pids of the processes, in list order.
QList<qint32> pidsOf(const QList<ProcessItem> &processes);

} // namespace tovrel::test
