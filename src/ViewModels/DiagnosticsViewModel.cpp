/*
 * Keeps the diagnostics figures current and carries out process quits and launch-agent removals.
 * Samples are started by the monitoring loop, by switching monitoring on, by a full refresh and
 * after a quit; they meet in refreshSample() and publishSample(), which replace the snapshot and
 * rebuild what derives from it. Coroutines here can outlast the view model, so those that use
 * members after a wait check a QPointer first. m_loop ends one monitoring loop, m_lifetime ends
 * all further sampling and listing.
 */
#include "ViewModels/DiagnosticsViewModel.h"

#include "Models/PathComponents.h"
#include "Services/System/DiagnosticsAnalyzer.h"
#include "ViewModels/OptionalVariant.h"
#include "ViewModels/ProcessTables.h"
#include "ViewModels/RawValueOptions.h"

#include <QCoroFuture>
#include <QPointer>

#include <algorithm>

namespace tovrel {

namespace {

using namespace std::chrono_literals;

constexpr auto monitoringPause = 2000ms;
constexpr auto processQuitResamplePause = 600ms;
constexpr auto groupQuitResamplePause = 700ms;
// With only the loop sampling, 30 readings at least two seconds apart span about a minute.
constexpr qsizetype cpuHistoryLength = 30;

QString quitKind(bool force)
{
    return force ? QStringLiteral("Force quit") : QStringLiteral("Quit");
}

// The five readings of one sample, started together and awaited in the order disk, processor, memory,
// heat, processes. Works on the futures alone, so the view model may go meanwhile.
QCoro::Task<SystemTelemetrySnapshot> gatherReadings(QFuture<DiskSpaceInfo> disk, QFuture<CPUMetrics> cpu,
                                                    QFuture<MemoryMetrics> memory,
                                                    QFuture<ThermalLevel> thermal,
                                                    QFuture<ProcessMonitorService::Sample> processes)
{
    // The futures are already running, so awaiting them in turn takes about as long as the slowest
    // one, not the sum of all five.
    SystemTelemetrySnapshot snapshot;
    snapshot.disk = co_await disk;
    snapshot.cpu = co_await cpu;
    snapshot.memory = co_await memory;
    snapshot.thermal = co_await thermal;
    ProcessMonitorService::Sample sample = co_await processes;
    snapshot.processes = std::move(sample.processes);
    snapshot.processGroups = std::move(sample.groups);
    const auto kernelTask = std::find_if(snapshot.processes.cbegin(), snapshot.processes.cend(),
                                         [](const ProcessItem &process) { return process.isKernelTask; });
    // A sample with no process marked as the kernel task reports 0 percent.
    snapshot.kernelTaskCPUPercent = kernelTask == snapshot.processes.cend() ? 0.0 : kernelTask->cpuPercent;
    co_return snapshot;
}

SystemTelemetrySnapshot initialSnapshot(const QDateTime &now)
{
    SystemTelemetrySnapshot snapshot;
    snapshot.timestamp = now;
    snapshot.cpu = CPUMetrics::empty();
    return snapshot;
}

} // namespace

// m_snapshot's initialiser calls m_clock, so m_clock has to be declared before it in the class:
// members are initialised in declaration order. The functions given to the row models supply each
// row's identity, a pid or an id. `moves` is kept by reference and must outlive the view model.
DiagnosticsViewModel::DiagnosticsViewModel(DiagnosticsSeams seams, MovesInProgress &moves,
                                           WindowVisibility isWindowVisible, Pause pause, Clock clock,
                                           QObject *parent)
    : QObject(parent), m_seams(std::move(seams)), m_moves(moves),
      m_isWindowVisible(std::move(isWindowVisible)), m_pause(std::move(pause)), m_clock(std::move(clock)),
      m_snapshot(initialSnapshot(m_clock())),
      m_launchAgentsModel([](const LaunchAgentGadget &row) { return row.id(); }, this),
      m_diagnosticCards([](const DiagnosticCardGadget &row) { return row.id(); }, this),
      m_filteredProcesses([](const ProcessGadget &row) { return row.pid(); }, this),
      m_topCPUAppGroups([](const ProcessGroupGadget &row) { return row.id(); }, this),
      m_topRAMAppGroups([](const ProcessGroupGadget &row) { return row.id(); }, this),
      m_topRAMProcesses([](const ProcessGadget &row) { return row.pid(); }, this)
{}

DiagnosticsViewModel::~DiagnosticsViewModel()
{
    // Ends the pauses that coroutines are waiting in; whatever resumes later finds a stop request
    // or a cleared QPointer and leaves.
    stopAll();
}

void DiagnosticsViewModel::startMonitoring()
{
    // The earlier loop is told to end before another starts, so two loops never go on sampling
    // side by side.
    m_loop.request_stop();
    if (m_lifetime.stop_requested()) {
        return;
    }
    // A stop source cannot be reset once used, so each loop gets a fresh one. m_lifetime is not
    // renewed here, which makes stopAll() final.
    m_loop = std::stop_source();
    runMonitoringLoop(m_loop.get_token()); // runs on its own; ended through its token
}

void DiagnosticsViewModel::stopAll()
{
    m_loop.request_stop();
    m_lifetime.request_stop();
}

QCoro::Task<> DiagnosticsViewModel::runMonitoringLoop(std::stop_token stop)
{
    const QPointer<DiagnosticsViewModel> self(this);
    // The first round of findings can thus draw on the launch agents; sampling waits until this
    // listing has returned.
    co_await refreshLaunchAgents();
    while (self && !stop.stop_requested()) {
        const bool isVisible = m_isWindowVisible && m_isWindowVisible();
        // An empty history lets the first sample through even while the window is hidden, so there
        // are figures to show when it appears. After that a hidden window stops the sampling, and
        // a missing visibility function counts as hidden.
        if (m_isLiveMonitoring && (m_cpuHistory.isEmpty() || isVisible)) {
            co_await refreshSample();
            // The pause function is a member, so the view model has to be checked before it is
            // called.
            if (!self || stop.stop_requested()) {
                co_return;
            }
            // The pause starts after the sample: one that takes 300 ms gives a round of about 2.3
            // seconds.
            co_await m_pause(monitoringPause, stop);
        } else if (m_isLiveMonitoring) {
            co_await pauseWhileHidden(stop);
        } else {
            // The loop keeps turning while monitoring is off, so switching it on again needs no
            // new loop.
            co_await m_pause(monitoringPause, stop);
        }
    }
}

QCoro::Task<> DiagnosticsViewModel::pauseWhileHidden(std::stop_token stop)
{
    // windowVisibilityChanged() may have used up the previous source, and a used one would end
    // this pause at once.
    m_hiddenPause = std::stop_source();
    // Ending the loop ends this pause too.
    const std::stop_callback endWithLoop(stop, [pause = m_hiddenPause]() mutable { pause.request_stop(); });
    co_await m_pause(monitoringPause, m_hiddenPause.get_token());
}

void DiagnosticsViewModel::windowVisibilityChanged()
{
    // Cuts short only the hidden pause, so the loop samples right away instead of up to two
    // seconds later. Hiding needs no action here, because the loop asks for visibility again on
    // each round.
    if (m_isWindowVisible && m_isWindowVisible()) {
        m_hiddenPause.request_stop();
    }
}

QCoro::Task<> DiagnosticsViewModel::refreshSample()
{
    if (m_lifetime.stop_requested()) {
        co_return;
    }
    const QPointer<DiagnosticsViewModel> self(this);
    // Samples can overlap, for instance one from the loop and one after a quit. The number taken
    // here lets mayPublish() decide, once the readings are in, whether this run may still replace
    // what is shown.
    const quint64 run = m_samples.start();
    setIsRefreshing(true);
    SystemTelemetrySnapshot next =
        co_await gatherReadings(m_seams.metrics.captureDiskSpace(), m_seams.metrics.captureCPUMetrics(),
                                m_seams.metrics.captureMemoryMetrics(), m_seams.metrics.captureThermalLevel(),
                                m_seams.fetchProcessesAndGroups());
    if (!self || m_lifetime.stop_requested()) {
        co_return;
    }
    if (m_samples.mayPublish(run)) {
        // Stamped when the readings have arrived, not when they were asked for.
        next.timestamp = m_clock();
        publishSample(std::move(next));
    }
    setIsRefreshing(false);
}

void DiagnosticsViewModel::publishSample(SystemTelemetrySnapshot snapshot)
{
    // The snapshot goes in first because the rebuilds and the cards read it from the member. The
    // tables follow before snapshotChanged(), so a listener finds rows and figures of the same
    // sample.
    m_snapshot = std::move(snapshot);
    rebuildProcessTable();
    rebuildLeaderboards();
    emit snapshotChanged();

    m_cpuHistory.append(m_snapshot.cpu.totalActivePercent());
    // The oldest readings go first: the 31st append removes one from the front.
    if (m_cpuHistory.size() > cpuHistoryLength) {
        m_cpuHistory.remove(0, m_cpuHistory.size() - cpuHistoryLength);
    }
    emit cpuHistoryChanged();

    publishCards();
    // Sent last, when history and cards already match the snapshot it carries.
    emit onTelemetryUpdated(m_snapshot);
}

QCoro::Task<> DiagnosticsViewModel::refreshLaunchAgents()
{
    if (m_lifetime.stop_requested()) {
        co_return;
    }
    const QPointer<DiagnosticsViewModel> self(this);
    const quint64 run = m_agentListings.start();
    QList<LaunchAgentItem> agents = co_await m_seams.fetchLaunchAgents();
    // An older listing would bring back an agent removed since.
    if (!self || m_lifetime.stop_requested() || !m_agentListings.mayPublish(run)) {
        co_return;
    }
    m_launchAgents = std::move(agents);
    m_launchAgentsModel.apply(m_launchAgentsModel.rowsFrom(m_launchAgents));
    emit launchAgentsChanged();
    // The findings depend on the agents as well as on the sample, so they are worked out again
    // here with the snapshot at hand, which may still be the initial one.
    publishCards();
}

void DiagnosticsViewModel::publishCards()
{
    // A finding's quit reaches the processes as this sample showed them.
    QHash<qint32, quint64> startTicksByPID;
    startTicksByPID.reserve(m_snapshot.processes.size());
    for (const ProcessItem &process : std::as_const(m_snapshot.processes)) {
        // Linux reuses process numbers, so a pid alone could mean another process by the time of
        // the quit; the start ticks tell the two apart.
        startTicksByPID.insert(process.pid, process.startTicks);
    }
    QList<DiagnosticCardGadget> rows;
    for (DiagnosticCard &card : DiagnosticsAnalyzer::analyze(m_snapshot, m_launchAgents)) {
        rows.append(DiagnosticCardGadget(std::move(card), startTicksByPID));
    }
    m_diagnosticCards.apply(std::move(rows));
    emit diagnosticCardsChanged();
}

void DiagnosticsViewModel::toggleLiveMonitoring()
{
    m_isLiveMonitoring = !m_isLiveMonitoring;
    emit isLiveMonitoringChanged();
    // Samples at once rather than leaving it to the loop, which may be in the middle of its pause.
    if (m_isLiveMonitoring) {
        refreshSample(); // started, not kept
    }
}

void DiagnosticsViewModel::startFullRefresh()
{
    refreshSampleThenLaunchAgents();
}

QCoro::Task<> DiagnosticsViewModel::refreshSampleThenLaunchAgents()
{
    const QPointer<DiagnosticsViewModel> self(this);
    // One after the other, so the listing's findings are built on the new sample if that was
    // published.
    co_await refreshSample();
    if (self) {
        co_await refreshLaunchAgents();
    }
}

void DiagnosticsViewModel::setIsRefreshing(bool isRefreshing)
{
    m_isRefreshing = isRefreshing;
    emit isRefreshingChanged();
}

void DiagnosticsViewModel::toggleProcessSort(const QString &option)
{
    // Text that names no known order changes nothing and sends no signal.
    if (const std::optional<ProcessSortOption> known = fromRawValue<ProcessSortOption>(option)) {
        toggleProcessSort(*known);
    }
}

// Choosing the current order again flips its direction; another order starts in its own, ascending
// for name and pid and descending for the rest. From pid descending, choosing name gives name
// ascending, and choosing it again gives name descending. Both members are set directly, not
// through the setters, so the table is rebuilt once with the final pair.
void DiagnosticsViewModel::toggleProcessSort(ProcessSortOption option)
{
    if (option == m_processSort) {
        setProcessSortAscending(!m_processSortAscending);
        return;
    }
    m_processSort = option;
    m_processSortAscending = option == ProcessSortOption::name || option == ProcessSortOption::pid;
    rebuildProcessTable();
    emit processSortChanged();
    emit processSortAscendingChanged();
}

void DiagnosticsViewModel::executeQuitProcess(qint32 pid, const QString &name, bool force, quint64 startTicks)
{
    const QString pidText = QString::number(pid);
    if (m_seams.terminateProcess(pid, startTicks, force)) {
        setStatusBannerMessage(quitKind(force) + QStringLiteral(" signal sent to ") + name +
                               QStringLiteral(" (PID ") + pidText + QStringLiteral(")."));
    } else {
        setStatusBannerMessage(QStringLiteral("Could not terminate ") + name + QStringLiteral(" (PID ") +
                               pidText +
                               QStringLiteral("). It may require elevated privileges or already exited."));
    }
    // The table changes with the next sample, not with the signal sent, so this is what shows
    // whether the process has gone. It follows a failure too, as the process may have exited
    // already.
    resampleAfter(processQuitResamplePause);
}

void DiagnosticsViewModel::executeQuitProcessGroup(const QList<qint32> &pids, const QString &name, bool force,
                                                   const QList<quint64> &pidStartTicks)
{
    const qint64 signalled = m_seams.terminateProcessGroup(pids, pidStartTicks, force);
    // The result counts processes: 1 reads "1 process", 3 reads "3 processes", and zero or less is
    // reported as a failure.
    if (signalled >= 1) {
        setStatusBannerMessage(quitKind(force) + QStringLiteral(" signal sent to ") + name +
                               QStringLiteral(" (") + QString::number(signalled) +
                               QStringLiteral(" process") +
                               (signalled == 1 ? QString() : QStringLiteral("es")) + QStringLiteral(")."));
    } else {
        setStatusBannerMessage(
            QStringLiteral("Could not terminate ") + name +
            QStringLiteral(". Try quitting from the Dock or Activity Monitor if elevated."));
    }
    resampleAfter(groupQuitResamplePause);
}

QCoro::Task<> DiagnosticsViewModel::resampleAfter(std::chrono::milliseconds delay)
{
    const QPointer<DiagnosticsViewModel> self(this);
    // A pause ended early still goes on to the sample.
    co_await m_pause(delay, m_lifetime.get_token());
    // After stopAll() the early end leads nowhere: refreshSample() returns at its own lifetime
    // check.
    if (self) {
        co_await refreshSample();
    }
}

QCoro::Task<std::optional<TrashedItem>> DiagnosticsViewModel::unloadAndTrashLaunchAgent(LaunchAgentItem agent)
{
    // A second removal of the same file would find it gone and replace the first one's result.
    if (m_agentsBeingRemoved.contains(agent.id)) {
        co_return std::nullopt;
    }
    const QPointer<DiagnosticsViewModel> self(this);
    // Copied because the agent is moved away below, while the mark has to be cleared under the
    // same id.
    const QString id = agent.id;
    // Set before the first wait, so a second request arriving meanwhile already finds the mark.
    setAgentBeingRemoved(id, true);
    std::optional<TrashedItem> item = co_await trashLaunchAgent(std::move(agent));
    if (self) {
        // Cleared after failure as well as success, so a failed removal can be tried again.
        setAgentBeingRemoved(id, false);
    }
    co_return item;
}

void DiagnosticsViewModel::setAgentBeingRemoved(const QString &id, bool isBeingRemoved)
{
    if (isBeingRemoved) {
        m_agentsBeingRemoved.insert(id);
    } else {
        m_agentsBeingRemoved.remove(id);
    }
    emit agentsBeingRemovedChanged();
}

QCoro::Task<std::optional<TrashedItem>> DiagnosticsViewModel::trashLaunchAgent(LaunchAgentItem agent)
{
    const QPointer<DiagnosticsViewModel> self(this);
    // The removal is a move to the Trash: a quit of the application waits for it.
    const MovesInProgress::Token move = m_moves.begin();
    const LaunchAgentRemovalResult result = co_await m_seams.unloadAndTrashUserAgent(agent);
    if (!self) {
        co_return std::nullopt;
    }
    const QString fileName = lastPathComponent(agent.plistURL);
    if (const auto *error = std::get_if<ServiceError>(&result)) {
        setStatusBannerMessage(QStringLiteral("Could not remove ") + fileName + QStringLiteral(": ") +
                               error->description);
        // Nothing is announced as moved and the agents are not listed again, so the list stays as
        // it was.
        co_return std::nullopt;
    }
    setStatusBannerMessage(QStringLiteral("Unloaded and moved '") + fileName + QStringLiteral("' to Trash."));
    emit itemsMovedToTrash({agent.plistURL});
    co_await refreshLaunchAgents();
    // May be empty even after success, since the banner and the signal above do not depend on it.
    // No member is used after the wait, so no further check of `self` is needed.
    co_return std::get<std::optional<TrashedItem>>(result);
}

void DiagnosticsViewModel::startUnloadAndTrashLaunchAgent(const QVariant &agent)
{
    // A variant holding anything other than a launch-agent row is ignored.
    if (agent.canConvert<LaunchAgentGadget>()) {
        unloadAndTrashLaunchAgent(agent.value<LaunchAgentGadget>().record());
    }
}

// Signals even when the tab stays the same, as the setters below do; a handler that writes the
// property back would therefore call itself endlessly.
void DiagnosticsViewModel::setDetailTab(DiagnosticsDetailTab tab)
{
    m_detailTab = tab;
    emit detailTabChanged();
}

void DiagnosticsViewModel::setDetailTabForQml(const QString &tab)
{
    if (const std::optional<DiagnosticsDetailTab> known = fromRawValue<DiagnosticsDetailTab>(tab)) {
        setDetailTab(*known);
    }
}

QStringList DiagnosticsViewModel::detailTabOptions()
{
    return rawValueOptions<DiagnosticsDetailTab>();
}

void DiagnosticsViewModel::setProcessSearchText(const QString &text)
{
    m_processSearchText = text;
    // Filters the snapshot already held, so typing needs no new sample.
    rebuildProcessTable();
    emit processSearchTextChanged();
}

void DiagnosticsViewModel::setProcessSort(ProcessSortOption option)
{
    // Keeps the current direction, unlike toggleProcessSort(), which picks one for a new order.
    m_processSort = option;
    rebuildProcessTable();
    emit processSortChanged();
}

void DiagnosticsViewModel::setProcessSortForQml(const QString &option)
{
    if (const std::optional<ProcessSortOption> known = fromRawValue<ProcessSortOption>(option)) {
        setProcessSort(*known);
    }
}

QStringList DiagnosticsViewModel::processSortOptions()
{
    return rawValueOptions<ProcessSortOption>();
}

void DiagnosticsViewModel::setProcessSortAscending(bool ascending)
{
    m_processSortAscending = ascending;
    rebuildProcessTable();
    emit processSortAscendingChanged();
}

void DiagnosticsViewModel::setGroupRAMLeaderboardByApp(bool byApp)
{
    // No rebuild is needed: each sample fills both memory leaderboards, by application and by
    // process.
    m_groupRAMLeaderboardByApp = byApp;
    emit groupRAMLeaderboardByAppChanged();
}

void DiagnosticsViewModel::setPendingQuitPrompt(const QVariant &prompt)
{
    m_pendingQuitPrompt = prompt;
    emit pendingQuitPromptChanged();
}

void DiagnosticsViewModel::setPendingQuitGroupPrompt(const QVariant &prompt)
{
    m_pendingQuitGroupPrompt = prompt;
    emit pendingQuitGroupPromptChanged();
}

void DiagnosticsViewModel::setPendingTrashAgent(const QVariant &agent)
{
    m_pendingTrashAgent = agent;
    emit pendingTrashAgentChanged();
}

void DiagnosticsViewModel::setStatusBannerMessage(const std::optional<QString> &message)
{
    // An empty optional clears the banner; otherwise the latest message replaces the one before.
    m_statusBannerMessage = message;
    emit statusBannerMessageChanged();
}

QVariant DiagnosticsViewModel::statusBannerMessageForQml() const
{
    return optionalVariant(m_statusBannerMessage);
}

void DiagnosticsViewModel::setStatusBannerMessageForQml(const QVariant &message)
{
    setStatusBannerMessage(optionalText(message));
}

quint64 DiagnosticsViewModel::totalAttributedProcessRAMBytes() const
{
    return ProcessTables::totalAttributedProcessRAMBytes(m_snapshot.processGroups);
}

void DiagnosticsViewModel::rebuildProcessTable()
{
    // Starts from the full process list each time, so rows hidden by an earlier search come back
    // when the text changes.
    m_filteredProcesses.apply(m_filteredProcesses.rowsFrom(ProcessTables::filteredProcesses(
        m_snapshot.processes, m_processSearchText, m_processSort, m_processSortAscending)));
}

void DiagnosticsViewModel::rebuildLeaderboards()
{
    // The leaderboards depend on the snapshot alone, not on search or sort, which is why only
    // publishSample() rebuilds them.
    m_topCPUAppGroups.apply(
        m_topCPUAppGroups.rowsFrom(ProcessTables::topCPUAppGroups(m_snapshot.processGroups)));
    m_topRAMAppGroups.apply(
        m_topRAMAppGroups.rowsFrom(ProcessTables::topRAMAppGroups(m_snapshot.processGroups)));
    m_topRAMProcesses.apply(m_topRAMProcesses.rowsFrom(ProcessTables::topRAMProcesses(m_snapshot.processes)));
}

} // namespace tovrel
