#include "support/ChildProcess.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace tovrel::test {

ChildProcess::ChildProcess(const QString &program, const QStringList &arguments)
{
    std::vector<QByteArray> texts{QFile::encodeName(program)};
    for (const QString &argument : arguments) {
        texts.push_back(argument.toUtf8());
    }
    std::vector<char *> argv;
    for (QByteArray &text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    EXPECT_EQ(::posix_spawn(&pid, texts.front().constData(), nullptr, nullptr, argv.data(), environ), 0);
    m_pid = pid;
}

ChildProcess::~ChildProcess()
{
    if (m_pid > 0 && !m_reaped) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
}

std::optional<int> ChildProcess::waitForSignal(std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!m_reaped) {
        int status = 0;
        const pid_t result = ::waitpid(m_pid, &status, WNOHANG);
        if (result == m_pid) {
            m_reaped = true;
            return WIFSIGNALED(status) ? std::optional(WTERMSIG(status)) : std::nullopt;
        }
        if (result < 0 || std::chrono::steady_clock::now() >= end) {
            return std::nullopt;
        }
        QThread::msleep(5);
    }
    return std::nullopt;
}

bool ChildProcess::isRunning() const
{
    if (m_reaped) {
        return false;
    }
    siginfo_t info = {};
    return ::waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

} // namespace tovrel::test
