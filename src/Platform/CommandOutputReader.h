#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace tovrel::CommandOutputReader {

// Runs a program with a fixed argument list (never through a shell), its standard error discarded,
// and returns everything it wrote to standard output (its exit status is not looked at). None when it
// cannot be started or has not finished within the time limit; a child that overstays is killed, so
// no worker hangs on it.
std::optional<QByteArray> read(const QString &program, const QStringList &arguments,
                               std::chrono::milliseconds timeLimit);

// Runs a program the same way with all its output discarded and returns its exit status. None when it
// cannot be started, is ended by a signal or has not finished within the time limit.
std::optional<int> exitStatus(const QString &program, const QStringList &arguments,
                              std::chrono::milliseconds timeLimit);

} // namespace tovrel::CommandOutputReader
