#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <chrono>
#include <optional>

namespace tovrel {

// Runs the launchd control tool with a fixed argument list (never through a shell) and a time limit.
// Its path is a setting: where no such tool exists, the listing gives nothing and an unload reports -1.
class LaunchctlRunner
{
public:
    static inline const QString defaultExecutablePath = QStringLiteral("/bin/launchctl");
    static constexpr std::chrono::milliseconds defaultTimeLimit{10'000};

    explicit LaunchctlRunner(QString executablePath = defaultExecutablePath,
                             std::chrono::milliseconds timeLimit = defaultTimeLimit);

    const QString &executablePath() const { return m_executablePath; }

    // Standard output of "list" (standard error discarded); none when the tool cannot be started or
    // does not finish within the time limit.
    std::optional<QByteArray> list() const;

    // Exit status of "bootout gui/UID PATH" (all output discarded); -1 when the tool cannot be started,
    // crashes or does not finish within the time limit.
    int bootout(const QString &plistPath, uid_t userId) const;

private:
    QString m_executablePath;
    std::chrono::milliseconds m_timeLimit;
};

} // namespace tovrel
