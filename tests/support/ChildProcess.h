#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <sys/types.h>

namespace tovrel::test {

// A child process that a test starts itself, so it may signal it. Killed and reaped when the test
// ends if it is still running.
class ChildProcess
{
public:
    ChildProcess(const QString &program, const QStringList &arguments);
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    qint32 pid() const { return m_pid; }

    // The signal that ended the child, reaping it; none when it is still running at the deadline or
    // ended on its own.
    std::optional<int> waitForSignal(std::chrono::milliseconds deadline = std::chrono::seconds(10));

    // Whether the child is still running (not reaped, not a zombie).
    bool isRunning() const;

private:
    qint32 m_pid = -1;
    bool m_reaped = false;
};

} // namespace tovrel::test
