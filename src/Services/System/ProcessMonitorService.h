#pragma once

#include "Models/ProcessGroupItem.h"
#include "Models/ProcessItem.h"
#include "Platform/ProcessSignaller.h"
#include "Platform/ProcessStatReader.h"
#include "Platform/RunningApplications.h"
#include "Services/System/PSOutputParser.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace tovrel {

// Everything the process monitor asks the system, injectable so tests run it on a fixture.
struct ProcessMonitorSettings
{
    QString psPath = QStringLiteral("/bin/ps");
    std::chrono::milliseconds psTimeLimit{10'000};
    QString procRoot = QStringLiteral("/proc");
    // None: the applications found in the proc tree.
    std::shared_ptr<const RunningApplicationsProvider> applications;
    std::function<QDateTime()> clock = &QDateTime::currentDateTimeUtc;
    std::optional<quint32> userId;             // none: this program's user
    std::optional<qint32> ownPid;              // none: this program
    std::optional<qint64> clockTicksPerSecond; // none: the system's
};

// Samples the process table: runs "ps" once per sample, adds what the running applications know,
// names, flags and groups the processes (naming and grouping: ProcessGrouping), and quits processes.
// The children of this program, its own "ps" among them, are left out of every sample.
//
// A serialised object: the state of the previous sample (wait streaks, processor times, the identities
// of the processes shown) sits behind one mutex, which is never held while "ps" runs. Samples may
// overlap; each takes the lock for its short bookkeeping step.
class ProcessMonitorService
{
public:
    struct Sample
    {
        QList<ProcessItem> processes;   // most processor use first
        QList<ProcessGroupItem> groups; // most memory first
    };

    explicit ProcessMonitorService(ProcessMonitorSettings settings = {});

    // One sample; empty lists when "ps" cannot run.
    Sample fetchProcessesAndGroups();

    // Asks a running application to quit, or signals another process (SIGKILL when forced, SIGTERM
    // otherwise). `startTicks` is the process's start as the sample the user acted on showed it
    // (ProcessItem::startTicks). Refused: ids 1 and below, this program, a process not shown by the last
    // sample or shown as one the user may not quit (in every session, the administrator's too), one whose
    // start differs from `startTicks` (0: unknown) there or now (the id belongs to another process), and
    // one of another user. Whether it was delivered.
    bool terminateProcess(qint32 pid, quint64 startTicks, bool force) const;

    // The same for each id in turn, with the start at the same index of `startTicks` (ids below 2 and
    // this program skipped); how many were delivered.
    qint64 terminateProcessGroup(const QList<qint32> &pids, const QList<quint64> &startTicks,
                                 bool force) const;

private:
    // Processes never offered for quitting, by exact name.
    static const QSet<QString> &protectedSystemProcessNames();

    struct RunningAppInfo
    {
        std::optional<QString> localizedName;
        std::optional<QString> bundleIdentifier;
        std::optional<QString> bundleURL;
        bool isRegularApp = false;
        bool isStalledLaunch = false;
    };

    // What the proc tree adds to one row of "ps".
    struct RowDetails
    {
        std::optional<ProcessStat> stat;
        std::optional<QString> executablePath;
    };

    struct ProcessorTime
    {
        quint64 startTicks = 0;
        quint64 cpuTicks = 0;
    };

    QHash<qint32, RunningAppInfo> runningAppMap(const QDateTime &now) const;
    std::optional<QByteArray> runPSCommand() const;
    // Names, flags and processor shares for the rows of one sample; updates the state, under the lock.
    QList<ProcessItem> buildProcessItems(const QList<PSOutputRow> &rows, const QList<RowDetails> &details,
                                         std::optional<double> uptime, bool kernelThreadsVisible,
                                         const QHash<qint32, RunningAppInfo> &apps);
    bool deliver(qint32 pid, quint64 startTicks, bool force,
                 const QList<RunningApplication> &applications) const;

    ProcessMonitorSettings m_settings;
    std::shared_ptr<const RunningApplicationsProvider> m_applications;
    ProcessStatReader m_reader;
    quint32 m_userId;
    qint32 m_ownPid;
    qint64 m_clockTicksPerSecond;
    ProcessSignaller m_signaller;

    mutable std::mutex m_mutex;
    QHash<qint32, qint64> m_uninterruptibleWaitStreaks;
    QHash<qint32, ProcessorTime> m_previousProcessorTimes;
    std::optional<double> m_previousUptime;
    QHash<qint32, ProcessIdentity>
        m_quittableIdentities; // the processes of the last sample the user may quit
};

} // namespace tovrel
