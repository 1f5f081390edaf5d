#include "Platform/LaunchctlRunner.h"

#include "Platform/CommandOutputReader.h"

#include <utility>

namespace tovrel {

LaunchctlRunner::LaunchctlRunner(QString executablePath, std::chrono::milliseconds timeLimit)
    : m_executablePath(std::move(executablePath)), m_timeLimit(timeLimit)
{}

std::optional<QByteArray> LaunchctlRunner::list() const
{
    return CommandOutputReader::read(m_executablePath, {QStringLiteral("list")}, m_timeLimit);
}

int LaunchctlRunner::bootout(const QString &plistPath, uid_t userId) const
{
    return CommandOutputReader::exitStatus(
               m_executablePath,
               {QStringLiteral("bootout"), QStringLiteral("gui/") + QString::number(userId), plistPath},
               m_timeLimit)
        .value_or(-1);
}

} // namespace tovrel
