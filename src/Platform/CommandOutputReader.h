#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace tovrel::CommandOutputReader {

// Most output kept from one command: ps on a machine with a hundred thousand processes writes a few MiB,
// launchctl far less.
inline constexpr qsizetype defaultOutputLimit = 8 * 1024 * 1024;

// Runs a program with a fixed argument list (never through a shell), its standard error discarded,
// and returns everything it wrote to standard output (its exit status is not looked at). None when it
// cannot be started, has not finished within the time limit or writes more than the output limit; a
// child that overstays or floods is killed, so no worker hangs on it or fills memory with it.
std::optional<QByteArray> read(const QString &program, const QStringList &arguments,
                               std::chrono::milliseconds timeLimit,
                               qsizetype outputLimit = defaultOutputLimit);

// Runs a program the same way with all its output discarded and returns its exit status. None when it
// cannot be started, is ended by a signal or has not finished within the time limit.
std::optional<int> exitStatus(const QString &program, const QStringList &arguments,
                              std::chrono::milliseconds timeLimit);

} // namespace tovrel::CommandOutputReader
