#pragma once

#include "Models/DiagnosticCard.h"
#include "Models/LaunchAgentItem.h"
#include "Models/SystemTelemetrySnapshot.h"
#include "Models/TrashedItem.h"
#include "ViewModels/Clock.h"
#include "ViewModels/DiagnosticsDetailTab.h"
#include "ViewModels/DiagnosticsSeams.h"
#include "ViewModels/Gadgets/DiagnosticCardGadget.h"
#include "ViewModels/Gadgets/LaunchAgentGadget.h"
#include "ViewModels/Gadgets/ProcessGadget.h"
#include "ViewModels/Gadgets/ProcessGroupGadget.h"
#include "ViewModels/Gadgets/TelemetrySnapshotGadget.h"
#include "ViewModels/KeyedListModel.h"
#include "ViewModels/LatestStartedWins.h"
#include "ViewModels/MovesInProgress.h"
#include "ViewModels/Pause.h"
#include "ViewModels/ProcessSortOption.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <stop_token>

namespace tovrel {

// Behind the Speed section and the activity sheet: live monitoring (a sample every 2 seconds while
// monitoring is on and a window shows), the processor history, the findings, the process table and
// leaderboards, quitting processes and removing launch agents, with the result text and the pending
// confirmations the screens raise. Lives on the main thread for the whole run.
class DiagnosticsViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(tovrel::TelemetrySnapshotGadget snapshot READ snapshotForQml NOTIFY snapshotChanged)
    Q_PROPERTY(QList<double> cpuHistory READ cpuHistory NOTIFY cpuHistoryChanged)
    Q_PROPERTY(tovrel::KeyedListModelBase *launchAgents READ launchAgentsModel CONSTANT)
    Q_PROPERTY(tovrel::KeyedListModelBase *diagnosticCards READ diagnosticCardsModel CONSTANT)
    Q_PROPERTY(bool isLiveMonitoring READ isLiveMonitoring NOTIFY isLiveMonitoringChanged)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY isRefreshingChanged)
    Q_PROPERTY(QString detailTab READ detailTabForQml WRITE setDetailTabForQml NOTIFY detailTabChanged)
    Q_PROPERTY(QStringList detailTabOptions READ detailTabOptions CONSTANT)
    Q_PROPERTY(QString processSearchText READ processSearchText WRITE setProcessSearchText NOTIFY
                   processSearchTextChanged)
    Q_PROPERTY(
        QString processSort READ processSortForQml WRITE setProcessSortForQml NOTIFY processSortChanged)
    Q_PROPERTY(QStringList processSortOptions READ processSortOptions CONSTANT)
    Q_PROPERTY(bool processSortAscending READ processSortAscending WRITE setProcessSortAscending NOTIFY
                   processSortAscendingChanged)
    Q_PROPERTY(bool groupRAMLeaderboardByApp READ groupRAMLeaderboardByApp WRITE setGroupRAMLeaderboardByApp
                   NOTIFY groupRAMLeaderboardByAppChanged)
    Q_PROPERTY(QVariant pendingQuitPrompt READ pendingQuitPrompt WRITE setPendingQuitPrompt NOTIFY
                   pendingQuitPromptChanged)
    Q_PROPERTY(QVariant pendingQuitGroupPrompt READ pendingQuitGroupPrompt WRITE setPendingQuitGroupPrompt
                   NOTIFY pendingQuitGroupPromptChanged)
    Q_PROPERTY(QVariant pendingTrashAgent READ pendingTrashAgent WRITE setPendingTrashAgent NOTIFY
                   pendingTrashAgentChanged)
    Q_PROPERTY(QVariant statusBannerMessage READ statusBannerMessageForQml WRITE setStatusBannerMessageForQml
                   NOTIFY statusBannerMessageChanged)
    Q_PROPERTY(tovrel::KeyedListModelBase *filteredProcesses READ filteredProcessesModel CONSTANT)
    Q_PROPERTY(tovrel::KeyedListModelBase *topCPUAppGroups READ topCPUAppGroupsModel CONSTANT)
    Q_PROPERTY(tovrel::KeyedListModelBase *topRAMAppGroups READ topRAMAppGroupsModel CONSTANT)
    Q_PROPERTY(tovrel::KeyedListModelBase *topRAMProcesses READ topRAMProcessesModel CONSTANT)
    Q_PROPERTY(
        quint64 totalAttributedProcessRAMBytes READ totalAttributedProcessRAMBytes NOTIFY snapshotChanged)

public:
    // Whether a window of the application is at least partly visible; none: no window (tests, the
    // benchmark), so only the first sample is taken.
    using WindowVisibility = std::function<bool()>;

    DiagnosticsViewModel(DiagnosticsSeams seams, MovesInProgress &moves,
                         WindowVisibility isWindowVisible = {}, Pause pause = timerPause(),
                         Clock clock = systemClock(), QObject *parent = nullptr);
    ~DiagnosticsViewModel() override;

    // Monitoring.

    // (Re)starts the monitoring loop: one launch-agent refresh, then a pass every 2 seconds that samples
    // while monitoring is on and a window shows or no sample was taken yet. A running loop is ended.
    void startMonitoring();
    // Ends the loop and every pause, for quitting: from then on nothing starts or publishes.
    void stopAll();
    // A window showed or hid: a loop resting while every window is hidden samples at once once one shows.
    void windowVisibilityChanged();
    // Takes one sample and publishes it (snapshot, history value, findings, onTelemetryUpdated), unless a
    // sample started after it has published already. Never fails.
    QCoro::Task<> refreshSample();
    // Reloads the launch agents and the findings, unless a listing started after it has published
    // already. Never fails.
    QCoro::Task<> refreshLaunchAgents();
    // Flips live monitoring; switched on, samples at once.
    Q_INVOKABLE void toggleLiveMonitoring();
    // The activity sheet's Refresh: a sample, then a launch-agent refresh.
    Q_INVOKABLE void startFullRefresh();

    // Tables and actions.

    Q_INVOKABLE void toggleProcessSort(const QString &option);
    void toggleProcessSort(ProcessSortOption option);
    // Quits one process as the given sample showed it (startTicks: ProcessItem::startTicks), sets the
    // result text and samples again 0.6 s later.
    Q_INVOKABLE void executeQuitProcess(qint32 pid, const QString &name, bool force, quint64 startTicks);
    // Quits the members of a group (pidStartTicks: ProcessGroupItem::pidStartTicks), sets the result
    // text and samples again 0.7 s later.
    Q_INVOKABLE void executeQuitProcessGroup(const QList<qint32> &pids, const QString &name, bool force,
                                             const QList<quint64> &pidStartTicks);
    // Unloads the agent and moves its property list to the Trash, holding a move token meanwhile; sets
    // the result text and, on success, reloads the agents. The item that can be put back, if any. An
    // agent already being removed is left to that removal: none.
    QCoro::Task<std::optional<TrashedItem>> unloadAndTrashLaunchAgent(LaunchAgentItem agent);
    // The ids of the agents whose removal runs, whichever screen started it.
    const QSet<QString> &agentsBeingRemoved() const { return m_agentsBeingRemoved; }
    // The same for QML, which passes a LaunchAgentGadget and drops the result.
    Q_INVOKABLE void startUnloadAndTrashLaunchAgent(const QVariant &agent);

    // Published state.

    const SystemTelemetrySnapshot &snapshot() const { return m_snapshot; }
    TelemetrySnapshotGadget snapshotForQml() const { return TelemetrySnapshotGadget(m_snapshot); }
    QList<double> cpuHistory() const { return m_cpuHistory; }
    const QList<LaunchAgentItem> &launchAgents() const { return m_launchAgents; }
    QList<DiagnosticCard> diagnosticCards() const { return m_diagnosticCards.records(); }
    // The findings with the process starts of the sample each was made from.
    const QList<DiagnosticCardGadget> &diagnosticCardRows() const { return m_diagnosticCards.rows(); }
    bool isLiveMonitoring() const { return m_isLiveMonitoring; }
    bool isRefreshing() const { return m_isRefreshing; }

    DiagnosticsDetailTab detailTab() const { return m_detailTab; }
    void setDetailTab(DiagnosticsDetailTab tab);
    QString detailTabForQml() const { return rawValue(m_detailTab); }
    void setDetailTabForQml(const QString &tab);
    static QStringList detailTabOptions();

    QString processSearchText() const { return m_processSearchText; }
    void setProcessSearchText(const QString &text);
    ProcessSortOption processSort() const { return m_processSort; }
    void setProcessSort(ProcessSortOption option);
    QString processSortForQml() const { return rawValue(m_processSort); }
    void setProcessSortForQml(const QString &option);
    static QStringList processSortOptions();
    bool processSortAscending() const { return m_processSortAscending; }
    void setProcessSortAscending(bool ascending);
    bool groupRAMLeaderboardByApp() const { return m_groupRAMLeaderboardByApp; }
    void setGroupRAMLeaderboardByApp(bool byApp);

    // Set and cleared by the screens only: {pid, name, force, startTicks}; {pids, name, force,
    // pidStartTicks}; a LaunchAgentGadget. Undefined when none.
    QVariant pendingQuitPrompt() const { return m_pendingQuitPrompt; }
    void setPendingQuitPrompt(const QVariant &prompt);
    QVariant pendingQuitGroupPrompt() const { return m_pendingQuitGroupPrompt; }
    void setPendingQuitGroupPrompt(const QVariant &prompt);
    QVariant pendingTrashAgent() const { return m_pendingTrashAgent; }
    void setPendingTrashAgent(const QVariant &agent);

    std::optional<QString> statusBannerMessage() const { return m_statusBannerMessage; }
    void setStatusBannerMessage(const std::optional<QString> &message);
    QVariant statusBannerMessageForQml() const;
    void setStatusBannerMessageForQml(const QVariant &message);

    // Derived from the snapshot, rebuilt when one of their inputs changes.
    QList<ProcessItem> filteredProcesses() const { return m_filteredProcesses.records(); }
    QList<ProcessGroupItem> topCPUAppGroups() const { return m_topCPUAppGroups.records(); }
    QList<ProcessGroupItem> topRAMAppGroups() const { return m_topRAMAppGroups.records(); }
    QList<ProcessItem> topRAMProcesses() const { return m_topRAMProcesses.records(); }
    quint64 totalAttributedProcessRAMBytes() const;

    KeyedListModelBase *launchAgentsModel() { return &m_launchAgentsModel; }
    KeyedListModelBase *diagnosticCardsModel() { return &m_diagnosticCards; }
    KeyedListModelBase *filteredProcessesModel() { return &m_filteredProcesses; }
    KeyedListModelBase *topCPUAppGroupsModel() { return &m_topCPUAppGroups; }
    KeyedListModelBase *topRAMAppGroupsModel() { return &m_topRAMAppGroups; }
    KeyedListModelBase *topRAMProcessesModel() { return &m_topRAMProcesses; }

signals:
    // Every published sample, after its findings; the application state forwards it to the overview.
    void onTelemetryUpdated(const tovrel::SystemTelemetrySnapshot &snapshot);

    void snapshotChanged();
    void cpuHistoryChanged();
    void launchAgentsChanged();
    void diagnosticCardsChanged();
    void isLiveMonitoringChanged();
    void isRefreshingChanged();
    void detailTabChanged();
    void processSearchTextChanged();
    void processSortChanged();
    void processSortAscendingChanged();
    void groupRAMLeaderboardByAppChanged();
    void pendingQuitPromptChanged();
    void pendingQuitGroupPromptChanged();
    void pendingTrashAgentChanged();
    void statusBannerMessageChanged();
    void agentsBeingRemovedChanged();
    // A launch agent's property list went to the Trash.
    void itemsMovedToTrash(const QStringList &locations);

private:
    QCoro::Task<> runMonitoringLoop(std::stop_token stop);
    // The loop's pause while every window is hidden, ended early by a window showing.
    QCoro::Task<> pauseWhileHidden(std::stop_token stop);
    QCoro::Task<std::optional<TrashedItem>> trashLaunchAgent(LaunchAgentItem agent);
    void setAgentBeingRemoved(const QString &id, bool isBeingRemoved);
    QCoro::Task<> resampleAfter(std::chrono::milliseconds delay);
    QCoro::Task<> refreshSampleThenLaunchAgents();
    void publishSample(SystemTelemetrySnapshot snapshot);
    void publishCards();
    void setIsRefreshing(bool isRefreshing);
    void rebuildProcessTable();
    void rebuildLeaderboards();

    DiagnosticsSeams m_seams;
    MovesInProgress &m_moves;
    WindowVisibility m_isWindowVisible;
    Pause m_pause;
    Clock m_clock;

    SystemTelemetrySnapshot m_snapshot;
    QList<double> m_cpuHistory;
    QList<LaunchAgentItem> m_launchAgents;
    bool m_isLiveMonitoring = true;
    bool m_isRefreshing = false;
    DiagnosticsDetailTab m_detailTab = DiagnosticsDetailTab::processes;
    QString m_processSearchText;
    ProcessSortOption m_processSort = ProcessSortOption::cpu;
    bool m_processSortAscending = false;
    bool m_groupRAMLeaderboardByApp = true;
    QVariant m_pendingQuitPrompt;
    QVariant m_pendingQuitGroupPrompt;
    QVariant m_pendingTrashAgent;
    std::optional<QString> m_statusBannerMessage;
    QSet<QString> m_agentsBeingRemoved;

    KeyedListModel<LaunchAgentGadget, QString> m_launchAgentsModel;
    KeyedListModel<DiagnosticCardGadget, QString> m_diagnosticCards;
    KeyedListModel<ProcessGadget, qint32> m_filteredProcesses;
    KeyedListModel<ProcessGroupGadget, QString> m_topCPUAppGroups;
    KeyedListModel<ProcessGroupGadget, QString> m_topRAMAppGroups;
    KeyedListModel<ProcessGadget, qint32> m_topRAMProcesses;

    LatestStartedWins m_samples;
    LatestStartedWins m_agentListings;
    std::stop_source m_loop;        // the running monitoring loop
    std::stop_source m_lifetime;    // everything, at stopAll()
    std::stop_source m_hiddenPause; // the loop's pause while no window shows
};

} // namespace tovrel
