#include "Platform/CommandOutputReader.h"

#include <QProcess>

namespace tovrel::CommandOutputReader {

namespace {

// Starts the child with no input and waits for it within the limit; false when it could not be
// started or had to be killed for overstaying.
bool runToEnd(QProcess &process, const QString &program, const QStringList &arguments,
              std::chrono::milliseconds timeLimit)
{
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(static_cast<int>(timeLimit.count()))) {
        return false;
    }
    if (!process.waitForFinished(static_cast<int>(timeLimit.count()))) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return true;
}

} // namespace

std::optional<QByteArray> read(const QString &program, const QStringList &arguments,
                               std::chrono::milliseconds timeLimit)
{
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    if (!runToEnd(process, program, arguments, timeLimit)) {
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

std::optional<int> exitStatus(const QString &program, const QStringList &arguments,
                              std::chrono::milliseconds timeLimit)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (!runToEnd(process, program, arguments, timeLimit) || process.exitStatus() != QProcess::NormalExit) {
        return std::nullopt;
    }
    return process.exitCode();
}

} // namespace tovrel::CommandOutputReader
