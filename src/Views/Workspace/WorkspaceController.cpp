/*
 * Keeps the workspace's derived values in step with the application state. Setting the state
 * connects its change signals; these, the setters and the stage timer all lead to refresh, which
 * reads the view models anew, hands plain values to WorkspaceRules and stores the results. The
 * timer's ticks come back through setScanTick, so a running scan moves the stage on without any
 * signal from the state. The menu actions follow a path of their own: updatePublishedActions
 * publishes or withdraws them as the commands, the state and the visibility change.
 */
#include "Views/Workspace/WorkspaceController.h"

#include "Views/NotifyingField.h"
#include "Views/Removal/FlightIcons.h"
#include "Views/Workspace/WorkspaceRules.h"

#include <QVariant>

namespace tovrel {

namespace {

// Sections without a total of their own keep 0 and so get no badge, as does every section while
// there is no state.
QList<DockEntry> dockEntries(const AppState *state)
{
    QList<DockEntry> entries;
    for (const NavigationSection section : allCases<NavigationSection>()) {
        qint64 waiting = 0;
        if (state && section == NavigationSection::junk) {
            waiting = state->junkBadgeBytes();
        } else if (state && section == NavigationSection::unusedApps) {
            waiting = state->appsBadgeBytes();
        } else if (state && section == NavigationSection::largeFiles) {
            waiting = state->filesBadgeBytes();
        }
        entries << DockEntry::of(section, waiting);
    }
    return entries;
}

} // namespace

WorkspaceController::WorkspaceController(QObject *parent) : WorkspaceController(timerPause(), parent) {}

// The dock is filled without a state, so its buttons exist, unbadged, before setAppState runs.
WorkspaceController::WorkspaceController(Pause pause, QObject *parent)
    : QObject(parent), m_pause(std::move(pause)), m_dock(dockEntries(nullptr))
{}

WorkspaceController::~WorkspaceController()
{
    // countScanSteps tests its token after each pause, so a stop asked for here makes it return
    // without touching the destroyed controller.
    m_stageTimer.request_stop();
    m_toastTimer.request_stop();
    m_lifetime.request_stop();
    // Flights still under way at this point have icons registered under their source, which are
    // released here.
    for (const Flight &flight : std::as_const(m_flights)) {
        FlightIcons::release(flight.iconSource);
    }
    if (m_commands && m_hasPublishedActions) {
        m_commands->withdrawWorkspaceActions();
    }
}

void WorkspaceController::setAppState(AppState *state)
{
    // Null is ignored, and so is another state while one is held, so the connections below do not
    // pile up.
    if (m_appState || !state) {
        return;
    }
    m_appState = state;
    const auto recompute = [this] { refresh(); };
    connect(state, &AppState::selectedSectionChanged, this, recompute);
    // This signal goes to followScanFlag instead of recompute, because the stage timer has to
    // start or stop before the values are derived; that method ends with a refresh of its own.
    connect(state, &AppState::isRunningInitialScanChanged, this, &WorkspaceController::followScanFlag);
    connect(state, &AppState::fullDiskAccessStatusChanged, this, recompute);
    connect(state, &AppState::reclaimableTotalsChanged, this, recompute);
    connect(state->overviewViewModel(), &OverviewViewModel::cpuMetricsChanged, this, recompute);
    const UnusedAppsViewModel *apps = state->unusedAppsViewModel();
    connect(apps, &UnusedAppsViewModel::appsChanged, this, recompute);
    connect(apps, &UnusedAppsViewModel::isScanningAppsChanged, this, recompute);
    const LargeFilesViewModel *files = state->largeFilesViewModel();
    connect(files, &LargeFilesViewModel::staleFilesChanged, this, recompute);
    connect(files, &LargeFilesViewModel::duplicateGroupsChanged, this, recompute);
    connect(files, &LargeFilesViewModel::systemDataItemsChanged, this, recompute);
    connect(files, &LargeFilesViewModel::isScanningStaleChanged, this, recompute);
    connect(files, &LargeFilesViewModel::isScanningDuplicatesChanged, this, recompute);
    connect(files, &LargeFilesViewModel::isScanningSystemDataChanged, this, recompute);
    connect(files, &LargeFilesViewModel::hasCompletedStaleScanChanged, this, recompute);
    connect(files, &LargeFilesViewModel::hasCompletedSystemDataScanChanged, this, recompute);
    emit appStateChanged();
    // A scan may already be running when the state arrives, with no change signal left to come, so
    // the flag is read once here.
    followScanFlag();
    refresh();
    updatePublishedActions();
}

void WorkspaceController::setCommands(AppCommands *commands)
{
    if (commands == m_commands) {
        return;
    }
    // The old commands lose their actions while the pointer still reaches them. Clearing the flag
    // keeps a later withdrawal from going to new commands that were given nothing.
    if (m_commands && m_hasPublishedActions) {
        m_commands->withdrawWorkspaceActions();
        m_hasPublishedActions = false;
    }
    m_commands = commands;
    emit commandsChanged();
    updatePublishedActions();
}

void WorkspaceController::setSize(QSizeF size)
{
    // A resize recomputes everything although only the layout reads the size; values that stay
    // equal do not notify.
    if (assignNotifying(this, m_size, size, &WorkspaceController::sizeChanged)) {
        refresh();
    }
}

void WorkspaceController::setShown(bool shown)
{
    if (assignNotifying(this, m_isShown, shown, &WorkspaceController::isShownChanged)) {
        updatePublishedActions();
    }
}

void WorkspaceController::setReducesMotion(bool reduces)
{
    assignNotifying(this, m_reducesMotion, reduces, &WorkspaceController::reducesMotionChanged);
}

void WorkspaceController::open(NavigationSection section)
{
    if (!m_appState) {
        return;
    }
    // The filters are set before navigate, so they are in place when the section changes.
    // Reopening the section already shown skips this and keeps the user's choices.
    if (section != m_appState->selectedSection()) {
        m_appState->unusedAppsViewModel()->setAge(UnusedAge::threeMonths);
        LargeFilesViewModel *files = m_appState->largeFilesViewModel();
        files->setAge(UnusedAge::threeMonths);
        files->setSelectedTab(section == NavigationSection::junk ? LargeFilesTab::systemData
                                                                 : LargeFilesTab::staleFiles);
    }
    setDotsFell(false);
    m_appState->navigate(section);
}

void WorkspaceController::open(const QString &section)
{
    if (const auto known = fromRawValue<NavigationSection>(section)) {
        open(*known);
    }
}

void WorkspaceController::scan()
{
    if (!m_appState) {
        return;
    }
    // The switch goes through open, so a scan begun on another page also resets the filters, while
    // one begun on Home leaves them.
    open(NavigationSection::overview);
    m_appState->startFullScan(false);
}

void WorkspaceController::hover(QPointF location, QSizeF window)
{
    // The tracker gets fractions of the window: (300, 150) over 1200 by 600 becomes (0.25, 0.25).
    // The check keeps a window without area from causing a division by zero.
    if (window.width() > 0 && window.height() > 0) {
        m_pointer.move({location.x() / window.width(), location.y() / window.height()});
    }
}

void WorkspaceController::setSpeedTopic(SpeedTopic topic)
{
    if (assignNotifying(this, m_speedTopic, topic, &WorkspaceController::speedTopicChanged)) {
        refresh();
    }
}

void WorkspaceController::setSpeedTopicForQml(const QString &topic)
{
    if (const auto known = fromRawValue<SpeedTopic>(topic)) {
        setSpeedTopic(*known);
    }
}

void WorkspaceController::setDotsFell(bool fell)
{
    // isEmptied is derived from this flag, hence the refresh.
    if (assignNotifying(this, m_dotsFell, fell, &WorkspaceController::dotsFellChanged)) {
        refresh();
    }
}

QVariantList WorkspaceController::dockForQml() const
{
    QVariantList entries;
    for (const DockEntry &entry : m_dock) {
        entries << QVariant::fromValue(entry);
    }
    return entries;
}

void WorkspaceController::refresh()
{
    // Setters called before there is a state only store their value; the refresh in setAppState
    // catches up with them.
    if (!m_appState) {
        return;
    }
    const UnusedAppsViewModel &apps = *m_appState->unusedAppsViewModel();
    const LargeFilesViewModel &files = *m_appState->largeFilesViewModel();
    const NavigationSection section = m_appState->selectedSection();
    const bool isRunningFullScan = m_appState->isRunningInitialScan();

    const WorkspaceRules::ScanActivity scans{.isScanningSystemData = files.isScanningSystemData(),
                                             .isScanningApps = apps.isScanningApps(),
                                             .isScanningStale = files.isScanningStale(),
                                             .isScanningDuplicates = files.isScanningDuplicates()};
    // The stage depends on the scans running now as well as the tick, so it can change between
    // ticks when one of them ends.
    const GlassKind stage = WorkspaceRules::scanStage(WorkspaceRules::runningStages(scans), m_scanTick);
    // The findings are asked for at three months whatever age the pages have chosen, so changing a
    // filter does not alter the next step.
    const WorkspaceRules::Findings findings{
        .hasJunk = !files.junkItems().isEmpty(),
        .hasUnusedApps = !apps.unusedApps(UnusedAge::threeMonths).isEmpty(),
        .hasOldFilesOrCopies =
            !files.staleFiles(UnusedAge::threeMonths).isEmpty() || !files.extraCopies().isEmpty()};
    const WorkspaceRules::JunkPageInputs junkPage{.isScanningSystemData = files.isScanningSystemData(),
                                                  .hasSystemDataItems = !files.systemDataItems().isEmpty(),
                                                  .hasCompletedSystemDataScan =
                                                      files.hasCompletedSystemDataScan(),
                                                  .hasCompletedStaleScan = files.hasCompletedStaleScan(),
                                                  .access = m_appState->fullDiskAccessStatus()};

    assignNotifying(this, m_section, section, &WorkspaceController::sectionChanged);
    assignNotifying(this, m_shownObject,
                    WorkspaceRules::shownObject(section, m_speedTopic, isRunningFullScan, stage),
                    &WorkspaceController::shownObjectChanged);
    // Both conditions are needed: a full scan that goes on behind another section does not make
    // that section's object look busy.
    assignNotifying(this, m_isBusy, isRunningFullScan && section == NavigationSection::overview,
                    &WorkspaceController::isBusyChanged);
    assignNotifying(this, m_needle, WorkspaceRules::needle(m_appState->overviewViewModel()->cpuMetrics()),
                    &WorkspaceController::needleChanged);
    assignNotifying(this, m_isEmptied, WorkspaceRules::isEmptied(m_dotsFell, section, junkPage),
                    &WorkspaceController::isEmptiedChanged);
    assignNotifying(this, m_scanStage, stage, &WorkspaceController::scanStageChanged);
    assignNotifying(this, m_scanProgress,
                    WorkspaceRules::scanProgress(m_appState->fullDiskAccessStatus(), scans),
                    &WorkspaceController::scanProgressChanged);
    assignNotifying(this, m_nextStep, WorkspaceRules::nextStep(findings),
                    &WorkspaceController::nextStepChanged);
    // The list is rebuilt on each refresh; DockEntry's memberwise equality lets an unchanged dock
    // pass without a notification.
    assignNotifying(this, m_dock, dockEntries(m_appState), &WorkspaceController::dockChanged);
    assignNotifying(this, m_layout, WorkspaceLayout::of(m_size, section),
                    &WorkspaceController::layoutChanged);
}

// Acts on changes of the flag, not on its value: false to true restarts the count at 0, a repeated
// true leaves it running, and true to false stops it.
void WorkspaceController::followScanFlag()
{
    const bool isRunning = m_appState && m_appState->isRunningInitialScan();
    if (isRunning != m_timedScanFlag) {
        m_timedScanFlag = isRunning;
        // A new count for every change of the flag: 0 now, one more every step while a scan runs.
        m_stageTimer.request_stop();
        // A stop source cannot be used again once stopped, so a new one replaces it. The earlier
        // coroutine holds its own token and still sees its stop.
        m_stageTimer = std::stop_source();
        setScanTick(0);
        if (isRunning) {
            countScanSteps(m_stageTimer.get_token()); // runs on its own
        } else if (!m_hasEndedAScan) {
            // Reached only after a scan has run, since m_timedScanFlag starts false; later scans
            // find this set and do not announce the sections again.
            m_hasEndedAScan = true;
            emit sectionsMadeAheadChanged();
        }
    }
    // Needed even when no timer changed, because setAppState's signals rely on this call to derive
    // the values from the state's own flag.
    refresh();
}

QStringList WorkspaceController::sectionsMadeAhead() const
{
    QStringList sections;
    if (m_hasEndedAScan) {
        for (const NavigationSection section : allCases<NavigationSection>()) {
            sections << rawValue(section);
        }
    }
    return sections;
}

// The token is taken by value: it lives in the coroutine's frame and stays tied to its own stop
// source after m_stageTimer is replaced.
QCoro::Task<> WorkspaceController::countScanSteps(std::stop_token stop)
{
    // The controller can be destroyed during a pause, so this weak pointer is taken before the
    // first one and checked before a member is used again.
    const QPointer<WorkspaceController> self(this);
    while (true) {
        // With steps of 1300 ms the tick reaches 1 after about 1.3 s and 2 after about 2.6 s. A
        // stop during the pause ends the loop before another tick.
        co_await m_pause(scanStepInterval, stop);
        if (stop.stop_requested() || !self) {
            co_return;
        }
        setScanTick(m_scanTick + 1);
    }
}

void WorkspaceController::setScanTick(int tick)
{
    // Writing 0 over 0 does not refresh, so followScanFlag cannot count on this call and refreshes
    // by itself.
    if (assignNotifying(this, m_scanTick, tick, &WorkspaceController::scanTickChanged)) {
        refresh();
    }
}

void WorkspaceController::updatePublishedActions()
{
    if (!m_commands) {
        return;
    }
    // Publishes again even if actions are already out, because the put back action is bound to the
    // entry that is newest at the time of the call.
    if (m_appState && m_isShown && !isShowingRequest()) {
        // The commands may keep these functions after the controller has gone; the weak pointer
        // then turns them into calls that do nothing.
        const QPointer<WorkspaceController> self(this);
        // Stays empty while the history is, which a caller can test before invoking it.
        std::function<void()> putBackNewest;
        if (!m_history.isEmpty()) {
            // The newest removal as it is now; putBack ignores it once it has been put back.
            putBackNewest = [self, id = m_history.constLast().id] {
                if (self) {
                    self->putBack(id); // runs on its own
                }
            };
        }
        m_commands->publishWorkspaceActions({
            .open =
                [self](NavigationSection section) {
                    if (self) {
                        self->open(section);
                    }
                },
            .scan =
                [self] {
                    if (self) {
                        self->scan();
                    }
                },
            .putBack = putBackNewest,
        });
        // Remembered so that the destructor, setCommands and the branch below withdraw only what
        // was published, and only once.
        m_hasPublishedActions = true;
    } else if (m_hasPublishedActions) {
        m_commands->withdrawWorkspaceActions();
        m_hasPublishedActions = false;
    }
}

} // namespace tovrel
