/*
 * Turns one run of "ps", the proc tree and the list of running applications into a sorted and
 * grouped table of processes, and passes on requests to quit them. A sample gathers its raw data
 * without the lock, then takes it to work out names, flags and processor shares and to record
 * which processes may be quit. That record ties the two halves together: a quit request succeeds
 * only for a process the latest bookkeeping step recorded, with the same start. Requests for one
 * process and for several end in the same delivery step, which compares identities again before
 * acting.
 */
#include "Services/System/ProcessMonitorService.h"

#include "Models/PathComponents.h"
#include "Platform/CommandOutputReader.h"
#include "Services/System/ProcessGrouping.h"

#include <algorithm>
#include <unistd.h>
#include <utility>

namespace tovrel {

namespace {

// A launch that has not finished after this long counts as stalled.
constexpr qint64 stalledLaunchMilliseconds = 15'000;

// The kernel's own threads are shown as one process standing for the kernel.
const QString kernelTaskName = QStringLiteral("kernel_task");
// Linux gives this id to kthreadd, whose children are the other kernel threads. In a container the
// same id can belong to an ordinary process, so its stat is checked before the rule is applied.
constexpr qint32 kernelThreadParent = 2;

// An empty text becomes no value, so later fallbacks apply, such as the name taken from the path,
// instead of a blank being shown.
std::optional<QString> nonEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

// Matches the parent thread itself and its direct children. Without visible kernel threads no row
// matches, so an ordinary process with id 2 keeps its own entry.
bool isKernelThreadRow(const PSOutputRow &row, bool kernelThreadsVisible)
{
    return kernelThreadsVisible && (row.pid == kernelThreadParent || row.parentPID == kernelThreadParent);
}

} // namespace

// Members are initialised in the order the class declares them, whatever the order here. The
// settings must stay declared first because the others read them, and the signaller must stay
// after the process id and the user id, or it would receive values not yet set.
ProcessMonitorService::ProcessMonitorService(ProcessMonitorSettings settings)
    : m_settings(std::move(settings)),
      m_applications(m_settings.applications
                         ? m_settings.applications
                         : std::make_shared<const ProcRunningApplicationsProvider>(m_settings.procRoot)),
      m_reader(m_settings.procRoot), m_userId(m_settings.userId.value_or(::getuid())),
      m_ownPid(m_settings.ownPid.value_or(static_cast<qint32>(::getpid()))),
      m_clockTicksPerSecond(
          m_settings.clockTicksPerSecond.value_or(ProcessStatReader::clockTicksPerSecond())),
      m_signaller(m_settings.procRoot, m_ownPid, m_userId)
{}

// The set is built on the first call and shared afterwards. The lookup is exact and
// case-sensitive, and it is made with the last part of the command path, not with the name shown
// to the user.
const QSet<QString> &ProcessMonitorService::protectedSystemProcessNames()
{
    static const QSet<QString> names = {
        QStringLiteral("kernel_task"),
        QStringLiteral("launchd"),
        QStringLiteral("WindowServer"),
        QStringLiteral("loginwindow"),
        QStringLiteral("Finder"),
        QStringLiteral("Dock"),
        QStringLiteral("SystemUIServer"),
        QStringLiteral("ControlCenter"),
        QStringLiteral("NotificationCenter"),
        QStringLiteral("mds"),
        QStringLiteral("mds_stores"),
        QStringLiteral("fseventsd"),
        QStringLiteral("logd"),
        QStringLiteral("UserEventAgent"),
        QStringLiteral("coreaudiod"),
    };
    return names;
}

ProcessMonitorService::Sample ProcessMonitorService::fetchProcessesAndGroups()
{
    const QDateTime now = m_settings.clock();
    // Listed before "ps" runs: an application that starts in between can appear in this sample as
    // a plain process, without its application name or bundle.
    const QHash<qint32, RunningAppInfo> apps = runningAppMap(now);
    const std::optional<QByteArray> output = runPSCommand();
    // Bytes that are not valid text are shown as replacement characters rather than losing the table.
    QList<PSOutputRow> rows =
        output ? PSOutputParser::parse(QString::fromUtf8(*output)) : QList<PSOutputRow>();
    // This program's own children (the "ps" just run, among them) are new at every sample and would show
    // at their whole short life's share: they are not what keeps the machine busy.
    rows.removeIf([this](const PSOutputRow &row) { return row.parentPID == m_ownPid; });

    // The proc tree is read before the lock is taken: only the bookkeeping runs under it.
    const std::optional<ProcessStat> threadParent = m_reader.stat(kernelThreadParent);
    // Both parts are needed: the stat must be readable and must describe a kernel thread.
    // Otherwise the rows of id 2 and its children are treated like the others.
    const bool kernelThreadsVisible = threadParent && threadParent->isKernelThread();
    QList<RowDetails> details;
    details.reserve(rows.size());
    // Exactly one entry is added per row, in the same order, because buildProcessItems() reads
    // both lists with one index. A row whose stat cannot be read still gets an entry; it keeps the
    // share given by "ps" and cannot be quit.
    for (const PSOutputRow &row : rows) {
        details.append({.stat = m_reader.stat(row.pid),
                        .executablePath = isKernelThreadRow(row, kernelThreadsVisible)
                                              ? std::nullopt
                                              : m_reader.executablePath(row.pid)});
    }
    // One reading taken after the stats stands for the whole sample. The difference between two
    // such readings is the time over which processor shares are measured.
    const std::optional<double> uptime = m_reader.uptimeSeconds();

    Sample sample;
    {
        const std::lock_guard lock(m_mutex);
        sample.processes = buildProcessItems(rows, details, uptime, kernelThreadsVisible, apps);
    }
    // Grouping expects this order, so the sort has to come first. Being stable, it leaves
    // processes with equal shares in the order in which they were built.
    std::stable_sort(
        sample.processes.begin(), sample.processes.end(),
        [](const ProcessItem &left, const ProcessItem &right) { return left.cpuPercent > right.cpuPercent; });
    sample.groups = ProcessGrouping::buildProcessGroups(sample.processes);
    return sample;
}

// Keyed by process id for the lookup in buildProcessItems(); if an id is listed twice, the later
// entry replaces the earlier one.
QHash<qint32, ProcessMonitorService::RunningAppInfo>
ProcessMonitorService::runningAppMap(const QDateTime &now) const
{
    QHash<qint32, RunningAppInfo> map;
    for (const RunningApplication &application : m_applications->runningApplications()) {
        const bool isRegular = application.isRegularActivationPolicy;
        // Only a regular application with a known launch date can count as stalled, and the limit
        // itself does not: 15,000 ms after launch is still in time, 15,001 ms is not.
        map.insert(application.processIdentifier,
                   RunningAppInfo{.localizedName = nonEmpty(application.localizedName),
                                  .bundleIdentifier = nonEmpty(application.bundleIdentifier),
                                  .bundleURL = nonEmpty(application.bundlePath),
                                  .isRegularApp = isRegular,
                                  .isStalledLaunch =
                                      isRegular && !application.isFinishedLaunching &&
                                      application.launchDate &&
                                      application.launchDate->msecsTo(now) > stalledLaunchMilliseconds});
    }
    return map;
}

// The "=" after each column leaves its heading empty, so no header line is printed. Columns can
// then be told apart only by position, and their order is part of the agreement with
// PSOutputParser. The command comes last because it may contain spaces.
std::optional<QByteArray> ProcessMonitorService::runPSCommand() const
{
    return CommandOutputReader::read(
        m_settings.psPath,
        {QStringLiteral("-axo"), QStringLiteral("pid=,ppid=,pcpu=,rss=,state=,uid=,comm=")},
        m_settings.psTimeLimit);
}

// Works in passes: measure each row and fold the kernel threads into one entry, turn the entries
// into items, then replace the remembered state. The caller must hold the mutex throughout, since
// the first two passes read what the last one replaces.
QList<ProcessItem> ProcessMonitorService::buildProcessItems(const QList<PSOutputRow> &rows,
                                                            const QList<RowDetails> &details,
                                                            std::optional<double> uptime,
                                                            bool kernelThreadsVisible,
                                                            const QHash<qint32, RunningAppInfo> &apps)
{
    // "ps" gives each process's processor use averaged over its whole life; the share since the
    // previous sample comes from the tick counts, for every process seen then with the same start.
    const bool canMeasure = uptime && m_previousUptime && *uptime > *m_previousUptime;
    // Filled beside the remembered tables, not in them, so every row is still compared with the
    // previous sample.
    QHash<qint32, ProcessorTime> processorTimes;
    QHash<qint32, ProcessIdentity> identities;

    struct Entry
    {
        PSOutputRow row;
        std::optional<QString> executablePath;
        // Zero means the start is unknown; deliver() refuses such a process.
        quint64 startTicks = 0;
    };
    QList<Entry> entries;
    // An index and not a pointer, because appending to the list may move its elements. Negative
    // until the first kernel thread is met.
    qsizetype kernelEntry = -1;
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const PSOutputRow &row = rows[index];
        const RowDetails &detail = details[index];
        double cpuPercent = row.cpuPercent;
        if (detail.stat) {
            const ProcessStat &stat = *detail.stat;
            processorTimes.insert(row.pid, {.startTicks = stat.startTicks, .cpuTicks = stat.cpuTicks});
            identities.insert(row.pid, {.pid = row.pid, .startTicks = stat.startTicks, .userId = row.uid});
            const auto previous = m_previousProcessorTimes.constFind(row.pid);
            // A different start means the id has passed to another process, whose ticks cannot be
            // compared. A count lower than before would wrap round in the unsigned subtraction. In
            // both cases the average from "ps" stays.
            if (canMeasure && previous != m_previousProcessorTimes.cend() &&
                previous->startTicks == stat.startTicks && stat.cpuTicks >= previous->cpuTicks) {
                const double seconds = static_cast<double>(stat.cpuTicks - previous->cpuTicks) /
                                       static_cast<double>(m_clockTicksPerSecond);
                // With 100 ticks per second, 150 more ticks are 1.5 seconds; over 3 seconds of
                // uptime that is 50 percent. A process busy on several processors can exceed 100.
                cpuPercent = seconds / (*uptime - *m_previousUptime) * 100.0;
            }
        }
        // Folding comes after the measurement, so each thread's share is worked out from its own
        // ticks and only the results are added up.
        if (isKernelThreadRow(row, kernelThreadsVisible)) {
            if (kernelEntry < 0) {
                kernelEntry = entries.size();
                entries.append({.row = {.pid = 0,
                                        .parentPID = 0,
                                        .cpuPercent = 0,
                                        .residentKiB = 0,
                                        .state = row.state,
                                        .uid = 0,
                                        .command = kernelTaskName},
                                .executablePath = std::nullopt,
                                .startTicks = 0});
            }
            entries[kernelEntry].row.cpuPercent += cpuPercent;
            entries[kernelEntry].row.residentKiB += row.residentKiB;
            continue;
        }
        PSOutputRow shown = row;
        shown.cpuPercent = cpuPercent;
        entries.append({.row = std::move(shown),
                        .executablePath = detail.executablePath,
                        .startTicks = detail.stat ? detail.stat->startTicks : 0});
    }

    QHash<qint32, qint64> streaks;
    QList<ProcessItem> processes;
    processes.reserve(entries.size());
    for (const Entry &entry : std::as_const(entries)) {
        const PSOutputRow &row = entry.row;
        // "ps" cuts command names short; the executable's path is whole where the proc tree shows it.
        const QString command = entry.executablePath.value_or(row.command);
        const auto appEntry = apps.constFind(row.pid);
        const RunningAppInfo *app = appEntry != apps.cend() ? &*appEntry : nullptr;
        const QString baseName = lastPathComponent(command);
        // The application's own name comes first, then the last part of the path, so
        // "/usr/bin/bash" shows as "bash". The whole command is the last resort when that part is
        // empty.
        const QString name = app && app->localizedName ? *app->localizedName
                             : baseName.isEmpty()      ? command
                                                       : baseName;
        const bool isKernelTask = row.pid == 0 || baseName == kernelTaskName;
        const QString bundleIdentifier = app ? app->bundleIdentifier.value_or(QString()) : QString();
        // Any one sign is enough, and user 0 covers everything the administrator runs. The bundle
        // identifiers are compared by their beginning, so longer ones that start the same way
        // match too.
        const bool isProtected = isKernelTask || row.uid == 0 ||
                                 protectedSystemProcessNames().contains(baseName) ||
                                 bundleIdentifier.startsWith(QLatin1String("com.apple.finder")) ||
                                 bundleIdentifier.startsWith(QLatin1String("com.apple.dock"));
        bool isLongWaiter = false;
        if (row.state.startsWith(QLatin1Char('U'))) {
            const qint64 streak = m_uninterruptibleWaitStreaks.value(row.pid, 0) + 1;
            streaks.insert(row.pid, streak);
            isLongWaiter = streak >= 2;
        }
        const bool isRegularApp = app && app->isRegularApp;
        const std::optional<QString> bundleURL = app ? app->bundleURL : std::nullopt;

        ProcessItem item;
        item.pid = row.pid;
        item.parentPID = row.parentPID;
        item.uid = row.uid;
        item.name = name;
        item.groupName = ProcessGrouping::deriveGroupName(name, command, bundleURL);
        item.plainEnglishRole = ProcessGrouping::plainEnglishRole(item.groupName, name, command);
        item.executablePath = command;
        item.bundleIdentifier = app ? app->bundleIdentifier : std::nullopt;
        item.bundleURL = bundleURL;
        item.cpuPercent = row.cpuPercent;
        item.memoryBytes = row.residentKiB * 1024;
        item.stateCode = row.state;
        item.startTicks = entry.startTicks;
        item.isGUIApp = isRegularApp;
        item.isKernelTask = isKernelTask;
        item.isUnresponsiveSuspected = (row.state.startsWith(QLatin1Char('T')) && isRegularApp) ||
                                       isLongWaiter || (app && app->isStalledLaunch);
        item.isProtectedSystemProcess = isProtected;
        item.programUID = m_userId;
        item.programPID = m_ownPid;
        processes.append(std::move(item));
    }

    m_uninterruptibleWaitStreaks = std::move(streaks);
    // Only what the sample offers for quitting may be quit, whoever runs this program: in a session of
    // the administrator too, the system's and the administrator's own processes stay untouched.
    m_quittableIdentities.clear();
    for (const ProcessItem &process : std::as_const(processes)) {
        // A process whose stat could not be read has no identity here: it is listed but not
        // recorded for quitting.
        const auto identity = identities.constFind(process.pid);
        if (process.canUserQuit() && identity != identities.cend())
            m_quittableIdentities.insert(process.pid, *identity);
    }
    // An overlapping sample that read the tree earlier must not replace a later reading.
    if (uptime && (!m_previousUptime || *uptime > *m_previousUptime)) {
        // Ticks and uptime are replaced together, since a share divides the growth of one by the
        // growth of the other. If the uptime is unreadable both old values stay, and the next
        // measurement spans a longer time.
        m_previousProcessorTimes = std::move(processorTimes);
        m_previousUptime = uptime;
    }
    return processes;
}

// Callers have already turned away ids below 2 and this program. They pass in the application list
// so that a request for a whole group reads it once.
bool ProcessMonitorService::deliver(qint32 pid, quint64 startTicks, bool force,
                                    const QList<RunningApplication> &applications) const
{
    std::optional<ProcessIdentity> expected;
    {
        // The identity is copied out so that the lock is free again before the proc tree is read
        // and the process is asked to quit.
        const std::lock_guard lock(m_mutex);
        const auto found = m_quittableIdentities.constFind(pid);
        if (found != m_quittableIdentities.cend()) {
            expected = *found;
        }
    }
    // Only a process the user was shown and offered: an id that was not sampled or not quittable, that the
    // latest sample shows with another start than the prompt did, or that now belongs to another process,
    // is not acted on.
    if (!expected || startTicks == 0 || expected->startTicks != startTicks ||
        m_signaller.currentIdentity(pid) != expected) {
        // For example, a prompt that showed start 5000 ends here if the latest sample has start
        // 9000 under the same id.
        return false;
    }
    for (const RunningApplication &application : applications) {
        if (application.processIdentifier == pid) {
            // The application's answer is final: if it cannot be asked to quit, no signal is sent
            // instead.
            return m_applications->terminate(*expected, force);
        }
    }
    return m_signaller.send(*expected, force) == SignalOutcome::delivered;
}

bool ProcessMonitorService::terminateProcess(qint32 pid, quint64 startTicks, bool force) const
{
    // To kill(), 0 and negative ids mean process groups or every process within reach, and 1 is
    // the init process.
    if (pid <= 1 || pid == m_ownPid) {
        return false;
    }
    return deliver(pid, startTicks, force, m_applications->runningApplications());
}

qint64 ProcessMonitorService::terminateProcessGroup(const QList<qint32> &pids,
                                                    const QList<quint64> &startTicks, bool force) const
{
    const QList<RunningApplication> applications = m_applications->runningApplications();
    qint64 delivered = 0;
    for (qsizetype index = 0; index < pids.size(); ++index) {
        const qint32 pid = pids[index];
        if (pid < 2 || pid == m_ownPid) {
            continue;
        }
        // A missing start becomes 0, which deliver() refuses: with three ids and two starts, the
        // third is not acted on. A refusal does not stop the ids after it.
        if (deliver(pid, startTicks.value(index, 0), force, applications)) {
            ++delivered;
        }
    }
    return delivered;
}

} // namespace tovrel
