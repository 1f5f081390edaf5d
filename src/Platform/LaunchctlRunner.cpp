#include "Platform/LaunchctlRunner.h"

#include <QProcess>

#include <utility>

namespace tovrel {

namespace {

// Waits for the child within the limit; a child that overstays is killed so no worker hangs on it.
bool finishedInTime(QProcess &process, std::chrono::milliseconds timeLimit)
{
    if (process.waitForFinished(static_cast<int>(timeLimit.count()))) {
        return true;
    }
    process.kill();
    process.waitForFinished();
    return false;
}

} // namespace

LaunchctlRunner::LaunchctlRunner(QString executablePath, std::chrono::milliseconds timeLimit)
    : m_executablePath(std::move(executablePath)), m_timeLimit(timeLimit)
{}

std::optional<QByteArray> LaunchctlRunner::list() const
{
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(m_executablePath, {QStringLiteral("list")});
    if (!process.waitForStarted(static_cast<int>(m_timeLimit.count()))) {
        return std::nullopt;
    }
    process.closeWriteChannel();
    if (!finishedInTime(process, m_timeLimit)) {
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

int LaunchctlRunner::bootout(const QString &plistPath, uid_t userId) const
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(m_executablePath,
                  {QStringLiteral("bootout"), QStringLiteral("gui/") + QString::number(userId), plistPath});
    if (!process.waitForStarted(static_cast<int>(m_timeLimit.count()))) {
        return -1;
    }
    process.closeWriteChannel();
    if (!finishedInTime(process, m_timeLimit) || process.exitStatus() != QProcess::NormalExit) {
        return -1;
    }
    return process.exitCode();
}

} // namespace tovrel
