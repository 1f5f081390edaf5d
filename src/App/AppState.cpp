/*
 * Wires the view models together, decides when scans start and keeps the totals in step with the
 * lists. Scan requests go through runFullScan() to runScan(), which starts whichever parts are not
 * already pending and then awaits the future shared by all who join. Both parts wait for
 * noteFirstFrameDrawn(); until that call neither begins its work. Coroutines can resume after the
 * state is gone, so they check a QPointer before touching members again.
 */
#include "App/AppState.h"

#include <QCoroFuture>
#include <QPointer>

namespace tovrel {

namespace {

// Shared, because the coroutine that finishes the promise outlives the scope that made it. If the
// last owner drops it unfinished, QPromise cancels and finishes the future, so those awaiting it
// still resume.
std::shared_ptr<QPromise<void>> startedPromise()
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    return promise;
}

} // namespace

// Members initialise in declaration order, not in the order written here: the stored choice and
// the first status need m_defaults and m_checkFullDiskAccess ready, and the view models are handed
// m_moves. Keep those declarations ahead of their users in the header.
AppState::AppState(AppStateSeams seams, std::unique_ptr<PreferenceStore> defaults,
                   AccessProbe checkFullDiskAccess, const QString &homeDirectory,
                   DiagnosticsViewModel::WindowVisibility isWindowVisible, Pause pause, Clock clock,
                   QObject *parent)
    : QObject(parent), m_defaults(std::move(defaults)), m_checkFullDiskAccess(std::move(checkFullDiskAccess)),
      m_pause(pause), m_putBack(std::move(seams.putBack)),
      m_hasSkippedOnboarding(m_defaults->boolValue(continuesWithoutFullDiskAccessKey)),
      m_fullDiskAccessStatus(m_checkFullDiskAccess()),
      m_overview(std::move(seams.overviewMetrics), m_checkFullDiskAccess, pause, clock, this),
      m_unusedApps(std::move(seams.unusedApps), m_moves, clock, this),
      m_largeFiles(std::move(seams.largeFiles), homeDirectory, m_checkFullDiskAccess, m_moves, clock, this),
      m_diagnostics(std::move(seams.diagnostics), m_moves, std::move(isWindowVisible), pause, clock, this),
      m_firstFrame(startedPromise())
{
    m_unusedApps.setAge(UnusedAge::threeMonths);
    m_overview.setFullDiskAccess(m_fullDiskAccessStatus);
    m_largeFiles.setFullDiskAccessStatus(m_fullDiskAccessStatus);
    // With the state as context: once it goes, samples reach the overview no more.
    connect(&m_diagnostics, &DiagnosticsViewModel::onTelemetryUpdated, this,
            [this](const SystemTelemetrySnapshot &snapshot) { m_overview.applyTelemetrySnapshot(snapshot); });
    connect(&m_moves, &MovesInProgress::isMovingChanged, this, &AppState::isMovingItemsChanged);
    // Whatever another section moves to the Trash may be an application's leftover, which the Apps
    // section must not offer again.
    connect(&m_largeFiles, &LargeFilesViewModel::itemsMovedToTrash, &m_unusedApps,
            &UnusedAppsViewModel::reconcileTrashedURLs);
    connect(&m_diagnostics, &DiagnosticsViewModel::itemsMovedToTrash, &m_unusedApps,
            &UnusedAppsViewModel::reconcileTrashedURLs);

    // What the totals read: the four lists (ticks included, which do not count but change the lists)
    // and the scans that hide the badges.
    const auto recompute = [this] { updateReclaimableTotals(); };
    connect(&m_largeFiles, &LargeFilesViewModel::staleFilesChanged, this, recompute);
    connect(&m_largeFiles, &LargeFilesViewModel::duplicateGroupsChanged, this, recompute);
    connect(&m_largeFiles, &LargeFilesViewModel::systemDataItemsChanged, this, recompute);
    connect(&m_largeFiles, &LargeFilesViewModel::isScanningStaleChanged, this, recompute);
    connect(&m_largeFiles, &LargeFilesViewModel::isScanningDuplicatesChanged, this, recompute);
    connect(&m_largeFiles, &LargeFilesViewModel::isScanningSystemDataChanged, this, recompute);
    connect(&m_unusedApps, &UnusedAppsViewModel::appsChanged, this, recompute);
    connect(&m_unusedApps, &UnusedAppsViewModel::isScanningAppsChanged, this, recompute);
    // Set directly, as a starting value that needs no change signal.
    m_totals = ReclaimableTotals::of(m_largeFiles, m_unusedApps);
}

AppState::~AppState()
{
    // Runs while the view models still exist; they are destroyed only after this body.
    stopAll();
}

QCoro::Task<PutBackResult> AppState::putBack(QList<TrashedItem> items)
{
    const QPointer<AppState> self(this);
    PutBackResult result = co_await m_putBack(std::move(items));
    // The caller gets its result even if the state went meanwhile; only the leftover search needs
    // the state. With nothing restored there is nothing new to find.
    if (self && result.restored > 0) {
        m_unusedApps.refreshLeftovers();
    }
    co_return result;
}

void AppState::startOnAppear()
{
    refreshFullDiskAccessStatus();
    // Tested after the fresh check, so access granted since the last run wins over the stored
    // choice.
    if (m_hasSkippedOnboarding && m_fullDiskAccessStatus != FullDiskAccessStatus::granted) {
        continueWithLimitedAccess(true);
    }
    if (!m_hasStartedLiveMonitoring) {
        m_hasStartedLiveMonitoring = true;
        m_diagnostics.startMonitoring();
        m_overview.refreshFastMetrics(); // runs on its own
    }
}

void AppState::refreshFullDiskAccessStatus()
{
    applyFullDiskAccessStatus(m_checkFullDiskAccess());
    // A QCoro task runs as soon as it is called, so with access still granted runScan() sets the
    // flag before this returns. Coming back to the application during that scan starts nothing
    // more.
    if (m_fullDiskAccessStatus == FullDiskAccessStatus::granted && !m_hasRunProtectedFolderScan) {
        runFullScan(false); // runs on its own
    }
}

void AppState::continueWithLimitedAccess(bool remember)
{
    setHasSkippedOnboarding(true);
    if (remember) {
        m_defaults->setBoolValue(continuesWithoutFullDiskAccessKey, true);
    }
    if (!m_hasRunAppScan) {
        m_hasRunAppScan = true;
        runFullScan(false); // runs on its own
    }
}

void AppState::handleFullDiskAccessGranted()
{
    // Shows the grant at once, but runFullScan() probes again, and that answer decides whether the
    // folder part runs.
    applyFullDiskAccessStatus(FullDiskAccessStatus::granted);
    setHasSkippedOnboarding(false);
    runFullScan(false); // runs on its own
}

void AppState::presentFullDiskAccessSetup()
{
    setHasSkippedOnboarding(false);
}

void AppState::noteFirstFrameDrawn()
{
    // Makes repeated calls harmless: only the first finishes the promise.
    if (!m_firstFrame->future().isFinished()) {
        m_firstFrame->finish();
    }
}

QCoro::Task<> AppState::runFullScan(bool includeProtectedFoldersWhenDenied)
{
    applyFullDiskAccessStatus(m_checkFullDiskAccess());
    m_hasRunAppScan = true;
    co_await runScan(m_fullDiskAccessStatus == FullDiskAccessStatus::granted ||
                     includeProtectedFoldersWhenDenied);
}

void AppState::startFullScan(bool includeProtectedFoldersWhenDenied)
{
    runFullScan(includeProtectedFoldersWhenDenied); // runs on its own
}

// For example, a first request without folders starts the system part. A second with folders, made
// while it runs, starts only the folder part and joins the same full scan, which then waits for
// both.
QCoro::Task<> AppState::runScan(bool includeFolders)
{
    // Each handle is stored before its task starts, so a task that ends at once clears a stored handle.
    if (includeFolders && !m_protectedFolderScan) {
        m_hasRunProtectedFolderScan = true;
        const auto done = startedPromise();
        m_protectedFolderScan = done->future();
        scanFolderPart(done); // runs on its own
    }
    if (!m_activeScan) {
        setIsRunningInitialScan(true);
        const auto done = startedPromise();
        m_activeScan = done->future();
        runSystemPartThenFolderPart(done); // runs on its own
    }
    // Copied because the full scan empties m_activeScan before it finishes the future that callers
    // wait on.
    const QFuture<void> running = *m_activeScan;
    co_await running;
}

QCoro::Task<> AppState::runSystemPartThenFolderPart(std::shared_ptr<QPromise<void>> done)
{
    const QPointer<AppState> self(this);
    const QFuture<void> firstFrame = m_firstFrame->future();
    co_await firstFrame;
    if (!self) {
        co_return;
    }
    co_await scanSystemPart();
    if (!self) {
        co_return;
    }
    // A folder part started by any request while the system part ran is waited for here.
    if (m_protectedFolderScan) {
        const QFuture<void> folderPart = *m_protectedFolderScan;
        co_await folderPart;
        if (!self) {
            co_return;
        }
    }
    // The handles go before done finishes, so a caller that resumes and asks again starts a new
    // scan instead of joining the ended one. Without a pending folder part, nothing suspends
    // between the test above and this reset, so no request can slip in and be lost.
    m_protectedFolderScan.reset();
    m_activeScan.reset();
    setIsRunningInitialScan(false);
    done->finish();
}

QCoro::Task<> AppState::scanSystemPart()
{
    // All three tasks start here and overlap; the awaits below only collect them. After those
    // awaits only local tasks are used, so no check of the state is needed.
    QCoro::Task<> metrics = m_overview.refreshFastMetrics();
    QCoro::Task<> apps = m_unusedApps.scanApps(true);
    QCoro::Task<> agents = m_diagnostics.refreshLaunchAgents();
    co_await metrics;
    co_await apps;
    co_await agents;
}

QCoro::Task<> AppState::scanFolderPart(std::shared_ptr<QPromise<void>> done)
{
    const QPointer<AppState> self(this);
    const QFuture<void> firstFrame = m_firstFrame->future();
    co_await firstFrame;
    if (!self) {
        co_return;
    }
    co_await m_largeFiles.scanAll();
    // Leaves m_protectedFolderScan set: until the full scan clears it, further requests do not
    // scan the folders a second time.
    done->finish();
}

void AppState::stopAll()
{
    m_overview.stopAll();
    m_unusedApps.stopAll();
    m_largeFiles.stopAll();
    m_diagnostics.stopAll();
}

void AppState::navigate(NavigationSection section)
{
    m_selectedSection = section;
    emit selectedSectionChanged();
}

void AppState::navigate(const QString &section)
{
    if (const auto known = fromRawValue<NavigationSection>(section)) {
        navigate(*known);
    }
}

bool AppState::showsFullDiskAccessOnboarding() const
{
    return m_fullDiskAccessStatus != FullDiskAccessStatus::granted && !m_hasSkippedOnboarding;
}

void AppState::applyFullDiskAccessStatus(FullDiskAccessStatus status)
{
    // Stored before the signals, so their handlers read the new status. They fire on every check,
    // changed or not, and must bear repeats.
    m_fullDiskAccessStatus = status;
    emit fullDiskAccessStatusChanged();
    emit showsFullDiskAccessOnboardingChanged();
    m_overview.setFullDiskAccess(status);
    m_largeFiles.setFullDiskAccessStatus(status);
}

void AppState::setHasSkippedOnboarding(bool skipped)
{
    m_hasSkippedOnboarding = skipped;
    emit hasSkippedOnboardingChanged();
    emit showsFullDiskAccessOnboardingChanged();
}

void AppState::setIsRunningInitialScan(bool isRunning)
{
    m_isRunningInitialScan = isRunning;
    emit isRunningInitialScanChanged();
}

void AppState::updateReclaimableTotals()
{
    const ReclaimableTotals totals = ReclaimableTotals::of(m_largeFiles, m_unusedApps);
    // A tick changes a list but not the sums, so equal totals are common and stay silent.
    if (totals != m_totals) {
        m_totals = totals;
        emit reclaimableTotalsChanged();
    }
}

} // namespace tovrel
