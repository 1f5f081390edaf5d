#include "Platform/CommandOutputReader.h"

#include <QDeadlineTimer>
#include <QProcess>

namespace tovrel::CommandOutputReader {

namespace {

bool start(QProcess &process, const QString &program, const QStringList &arguments,
           std::chrono::milliseconds timeLimit)
{
    process.start(program, arguments, QIODevice::ReadOnly);
    return process.waitForStarted(static_cast<int>(timeLimit.count()));
}

void killAndReap(QProcess &process)
{
    process.kill();
    process.waitForFinished();
}

} // namespace

std::optional<QByteArray> read(const QString &program, const QStringList &arguments,
                               std::chrono::milliseconds timeLimit, qsizetype outputLimit)
{
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    if (!start(process, program, arguments, timeLimit))
        return std::nullopt;
    // The output is taken as it comes, so that a child writing without end is stopped at the limit
    // rather than kept whole until the time limit.
    const QDeadlineTimer deadline(timeLimit);
    QByteArray output;
    while (process.state() != QProcess::NotRunning) {
        // Without new output the child has ended, run out of time or closed its output: only its end is
        // left to wait for.
        if (!process.waitForReadyRead(static_cast<int>(deadline.remainingTime())) &&
            process.state() != QProcess::NotRunning &&
            !process.waitForFinished(static_cast<int>(deadline.remainingTime()))) {
            killAndReap(process);
            return std::nullopt;
        }
        output += process.readAllStandardOutput();
        if (output.size() > outputLimit) {
            killAndReap(process);
            return std::nullopt;
        }
    }
    output += process.readAllStandardOutput();
    if (output.size() > outputLimit)
        return std::nullopt;
    return output;
}

std::optional<int> exitStatus(const QString &program, const QStringList &arguments,
                              std::chrono::milliseconds timeLimit)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (!start(process, program, arguments, timeLimit))
        return std::nullopt;
    if (!process.waitForFinished(static_cast<int>(timeLimit.count()))) {
        killAndReap(process);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return process.exitCode();
}

} // namespace tovrel::CommandOutputReader
