#pragma once

#include "App/AppStateSeams.h"
#include "App/PreferenceStore.h"
#include "App/ReclaimableTotals.h"
#include "Models/FullDiskAccessStatus.h"
#include "Models/NavigationSection.h"
#include "ViewModels/AccessProbe.h"
#include "ViewModels/Clock.h"
#include "ViewModels/DiagnosticsViewModel.h"
#include "ViewModels/LargeFilesViewModel.h"
#include "ViewModels/MovesInProgress.h"
#include "ViewModels/OverviewViewModel.h"
#include "ViewModels/Pause.h"
#include "ViewModels/UnusedAppsViewModel.h"

#include <QCoroTask>
#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QString>

#include <memory>
#include <optional>

namespace tovrel {

// What holds the application together while it runs: the section shown, the Full Disk Access status
// and the user's choice to go on without it, the full scans (a system part and, with access or on
// request, a folder part; one system part at a time), the moves under way, the Home total with the
// dock badges, and the four view models. Lives on the main thread for the whole run.
class AppState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString selectedSection READ selectedSectionForQml NOTIFY selectedSectionChanged)
    Q_PROPERTY(bool isRunningInitialScan READ isRunningInitialScan NOTIFY isRunningInitialScanChanged)
    Q_PROPERTY(
        QString fullDiskAccessStatus READ fullDiskAccessStatusForQml NOTIFY fullDiskAccessStatusChanged)
    Q_PROPERTY(bool hasSkippedOnboarding READ hasSkippedOnboarding NOTIFY hasSkippedOnboardingChanged)
    Q_PROPERTY(bool showsFullDiskAccessOnboarding READ showsFullDiskAccessOnboarding NOTIFY
                   showsFullDiskAccessOnboardingChanged)
    Q_PROPERTY(bool isMovingItems READ isMovingItems NOTIFY isMovingItemsChanged)
    Q_PROPERTY(tovrel::MovesInProgress *moves READ movesForQml CONSTANT)
    Q_PROPERTY(tovrel::OverviewViewModel *overviewViewModel READ overviewViewModel CONSTANT)
    Q_PROPERTY(tovrel::UnusedAppsViewModel *unusedAppsViewModel READ unusedAppsViewModel CONSTANT)
    Q_PROPERTY(tovrel::LargeFilesViewModel *largeFilesViewModel READ largeFilesViewModel CONSTANT)
    Q_PROPERTY(tovrel::DiagnosticsViewModel *diagnosticsViewModel READ diagnosticsViewModel CONSTANT)
    Q_PROPERTY(qint64 reclaimableBytes READ reclaimableBytes NOTIFY reclaimableTotalsChanged)
    Q_PROPERTY(qint64 junkBadgeBytes READ junkBadgeBytes NOTIFY reclaimableTotalsChanged)
    Q_PROPERTY(qint64 appsBadgeBytes READ appsBadgeBytes NOTIFY reclaimableTotalsChanged)
    Q_PROPERTY(qint64 filesBadgeBytes READ filesBadgeBytes NOTIFY reclaimableTotalsChanged)

public:
    // The user's choice to go on without Full Disk Access.
    static constexpr QLatin1String continuesWithoutFullDiskAccessKey{"continuesWithoutFullDiskAccess"};

    // Reads the stored choice and checks access once; starts nothing. Folders the user adds to the file
    // scans are judged against `homeDirectory`.
    AppState(AppStateSeams seams, std::unique_ptr<PreferenceStore> defaults, AccessProbe checkFullDiskAccess,
             const QString &homeDirectory, DiagnosticsViewModel::WindowVisibility isWindowVisible = {},
             Pause pause = timerPause(), Clock clock = systemClock(), QObject *parent = nullptr);
    ~AppState() override;

    // Start and access.

    // When the main window first shows, and again as it likes: checks access (a first grant starts a
    // full scan), resumes the limited mode chosen before, and the first time only starts live
    // monitoring and a fast refresh of the Home figures.
    Q_INVOKABLE void startOnAppear();
    // Whenever the application becomes active: checks access; granted before any folder part ran, it
    // starts a full scan.
    Q_INVOKABLE void refreshFullDiskAccessStatus();
    // The user goes on without Full Disk Access, remembered for later runs or not; the first time a
    // scan was never asked for, a full scan starts.
    Q_INVOKABLE void continueWithLimitedAccess(bool remember);
    // The onboarding found access switched on: a full scan starts, whatever ran before.
    Q_INVOKABLE void handleFullDiskAccessGranted();
    // Brings the onboarding back while access is missing; the stored choice stays.
    Q_INVOKABLE void presentFullDiskAccessSetup();

    // The window has drawn its first frame, or a headless run has begun: the full scans asked for until
    // now start (they show as running meanwhile), and later ones start at once, so the first frame never
    // waits for a scan.
    void noteFirstFrameDrawn();

    // Full scans.

    // Checks access, then runs a full scan, with the folder part when access is granted or asked for
    // here. While one runs, starts its folder part if asked and none is pending, then joins it. Returns
    // when the full scan ends.
    QCoro::Task<> runFullScan(bool includeProtectedFoldersWhenDenied);
    // The same for QML, which does not wait.
    Q_INVOKABLE void startFullScan(bool includeProtectedFoldersWhenDenied);
    // Stops every scan and the monitoring loop, for quitting; moves go on.
    void stopAll();

    // Navigation.

    void navigate(NavigationSection section);
    // A section's raw value; anything else changes nothing.
    Q_INVOKABLE void navigate(const QString &section);

    // Published state.

    NavigationSection selectedSection() const { return m_selectedSection; }
    QString selectedSectionForQml() const { return rawValue(m_selectedSection); }
    bool isRunningInitialScan() const { return m_isRunningInitialScan; }
    FullDiskAccessStatus fullDiskAccessStatus() const { return m_fullDiskAccessStatus; }
    QString fullDiskAccessStatusForQml() const { return caseName(m_fullDiskAccessStatus); }
    bool hasSkippedOnboarding() const { return m_hasSkippedOnboarding; }
    bool showsFullDiskAccessOnboarding() const;
    // The probe and the pause the state was made with, for a screen that watches access itself.
    FullDiskAccessStatus probeFullDiskAccess() const { return m_checkFullDiskAccess(); }
    const Pause &pause() const { return m_pause; }

    // Moves to and from the Trash take a token of it for as long as they run; a quit waits for them.
    MovesInProgress &moves() { return m_moves; }
    MovesInProgress *movesForQml() { return &m_moves; }
    bool isMovingItems() const { return m_moves.isMoving(); }
    // Moves items of a removal back from the Trash on the thread pool, for the workspace's put back.
    // What came back may be an application's leftover, so the Apps section looks for them again.
    QCoro::Task<PutBackResult> putBack(QList<TrashedItem> items);

    OverviewViewModel *overviewViewModel() { return &m_overview; }
    UnusedAppsViewModel *unusedAppsViewModel() { return &m_unusedApps; }
    LargeFilesViewModel *largeFilesViewModel() { return &m_largeFiles; }
    DiagnosticsViewModel *diagnosticsViewModel() { return &m_diagnostics; }

    const ReclaimableTotals &reclaimableTotals() const { return m_totals; }
    qint64 reclaimableBytes() const { return m_totals.homeBytes; }
    qint64 junkBadgeBytes() const { return m_totals.junkBadgeBytes; }
    qint64 appsBadgeBytes() const { return m_totals.appsBadgeBytes; }
    qint64 filesBadgeBytes() const { return m_totals.filesBadgeBytes; }

signals:
    void selectedSectionChanged();
    void isRunningInitialScanChanged();
    void fullDiskAccessStatusChanged();
    void hasSkippedOnboardingChanged();
    void showsFullDiskAccessOnboardingChanged();
    void isMovingItemsChanged();
    void reclaimableTotalsChanged();

private:
    QCoro::Task<> runScan(bool includeFolders);
    // The running full scan: the system part, then the folder part when one is pending, then the
    // handles cleared; `done` finishes last.
    QCoro::Task<> runSystemPartThenFolderPart(std::shared_ptr<QPromise<void>> done);
    QCoro::Task<> scanSystemPart();
    QCoro::Task<> scanFolderPart(std::shared_ptr<QPromise<void>> done);

    // Into the state and both view models that keep a copy.
    void applyFullDiskAccessStatus(FullDiskAccessStatus status);
    void setHasSkippedOnboarding(bool skipped);
    void setIsRunningInitialScan(bool isRunning);
    void updateReclaimableTotals();

    std::unique_ptr<PreferenceStore> m_defaults;
    AccessProbe m_checkFullDiskAccess;
    Pause m_pause;
    Seam<PutBackResult, QList<TrashedItem>> m_putBack;

    NavigationSection m_selectedSection = NavigationSection::overview;
    bool m_isRunningInitialScan = false;
    bool m_hasSkippedOnboarding;
    FullDiskAccessStatus m_fullDiskAccessStatus;

    MovesInProgress m_moves;
    OverviewViewModel m_overview;
    UnusedAppsViewModel m_unusedApps;
    LargeFilesViewModel m_largeFiles;
    DiagnosticsViewModel m_diagnostics;

    ReclaimableTotals m_totals;

    // One-way flags.
    bool m_hasStartedLiveMonitoring = false;
    bool m_hasRunProtectedFolderScan = false; // a folder part has started
    bool m_hasRunAppScan = false;             // a full scan has been asked for

    // Finished by noteFirstFrameDrawn(); both parts of a full scan await it first.
    std::shared_ptr<QPromise<void>> m_firstFrame;

    // Awaited by every request that joins them; each caller awaits its own copy.
    std::optional<QFuture<void>> m_activeScan;
    std::optional<QFuture<void>> m_protectedFolderScan;
};

} // namespace tovrel
