#include "Platform/ProcessSignaller.h"

#include "Platform/FileDescriptor.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>
#include <utility>

// This C library's header declares the process file descriptor calls without C linkage for C++.
extern "C" {
#include <sys/pidfd.h>
}

namespace tovrel {

ProcessSignaller::ProcessSignaller(QString procRoot)
    : ProcessSignaller(std::move(procRoot), static_cast<qint32>(::getpid()), ::getuid())
{}

ProcessSignaller::ProcessSignaller(QString procRoot, qint32 ownPid, quint32 ownUserId)
    : m_reader(std::move(procRoot)), m_ownPid(ownPid), m_ownUserId(ownUserId)
{}

std::optional<ProcessIdentity> ProcessSignaller::currentIdentity(qint32 pid) const
{
    const std::optional<ProcessStat> stat = m_reader.stat(pid);
    const std::optional<quint32> userId = m_reader.effectiveUserId(pid);
    if (!stat || !userId) {
        return std::nullopt;
    }
    return ProcessIdentity{.pid = pid, .startTicks = stat->startTicks, .userId = *userId};
}

SignalOutcome ProcessSignaller::send(const ProcessIdentity &expected, bool force) const
{
    if (expected.pid <= 1) {
        return SignalOutcome::refusedReservedProcess;
    }
    if (expected.pid == m_ownPid) {
        return SignalOutcome::refusedOwnProcess;
    }
    if (expected.userId != m_ownUserId) {
        return SignalOutcome::refusedOtherUser;
    }
    const FileDescriptor process(::pidfd_open(expected.pid, 0));
    if (process.get() < 0) {
        return errno == ESRCH ? SignalOutcome::processGone : SignalOutcome::failed;
    }
    const std::optional<ProcessIdentity> current = currentIdentity(expected.pid);
    if (!current) {
        return SignalOutcome::processGone;
    }
    if (current->startTicks != expected.startTicks) {
        return SignalOutcome::refusedChangedProcess;
    }
    if (current->userId != m_ownUserId) {
        return SignalOutcome::refusedOtherUser;
    }
    if (::pidfd_send_signal(process.get(), force ? SIGKILL : SIGTERM, nullptr, 0) == 0) {
        return SignalOutcome::delivered;
    }
    return errno == ESRCH ? SignalOutcome::processGone : SignalOutcome::failed;
}

} // namespace tovrel
