#pragma once

#include "Platform/ProcessStatReader.h"

#include <QString>

#include <optional>

namespace tovrel {

// One process as it was seen: a process id alone may by now belong to another process.
struct ProcessIdentity
{
    qint32 pid = 0;
    quint64 startTicks = 0;
    quint32 userId = 0;

    bool operator==(const ProcessIdentity &) const = default;
};

enum class SignalOutcome {
    delivered,
    refusedReservedProcess, // the kernel, init, or a negative id (which would reach a whole group)
    refusedOwnProcess,
    refusedOtherUser,
    refusedChangedProcess, // the id now belongs to another process
    processGone,
    failed,
};

// Sends the terminate or kill signal to a process only while it is still the process that was seen
// and belongs to the user running this program. The process is pinned by a process file descriptor
// before it is checked, so the signal cannot reach a newcomer that took over the id in between.
class ProcessSignaller
{
public:
    explicit ProcessSignaller(QString procRoot = QStringLiteral("/proc"));
    ProcessSignaller(QString procRoot, qint32 ownPid, quint32 ownUserId);

    // The identity the proc tree gives for the id now, none when the process is gone.
    std::optional<ProcessIdentity> currentIdentity(qint32 pid) const;

    // SIGKILL when forced, SIGTERM otherwise.
    SignalOutcome send(const ProcessIdentity &expected, bool force) const;

private:
    ProcessStatReader m_reader;
    qint32 m_ownPid;
    quint32 m_ownUserId;
};

} // namespace tovrel
