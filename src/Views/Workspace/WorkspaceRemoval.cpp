#include "Views/Workspace/WorkspaceController.h"

#include "ViewModels/Gadgets/TrashedItemGadget.h"
#include "Views/Components/FileIcons.h"
#include "Views/NotifyingField.h"
#include "Views/Removal/FlightIcons.h"
#include "Views/Removal/RemovalTexts.h"

#include <QCoroFuture>

#include <algorithm>

// The workspace's removals: a page's selection reviewed into a request, the confirmed part moved by its
// view model, the outcome shown as a message and kept for put back, and the icons flying into the bin.

namespace tovrel {

namespace {

// Scans again what counts the locations put back: the file lists that lost them to their removal, and
// the area that removed them, so every figure shows what came back.
QCoro::Task<> rescanAfterPutBack(QPointer<AppState> state, RemovalRequest::Source source,
                                 QList<TrashedItem> restored)
{
    if (!state) {
        co_return;
    }
    QStringList locations;
    for (const TrashedItem &item : restored) {
        locations << item.originalURL;
    }
    QCoro::Task<> fileLists = state->largeFilesViewModel()->scanListsThatLost(locations);
    switch (source) {
    case RemovalRequest::Source::apps:
        co_await state->unusedAppsViewModel()->scanApps(true);
        break;
    case RemovalRequest::Source::startup:
        co_await state->diagnosticsViewModel()->refreshLaunchAgents();
        break;
    case RemovalRequest::Source::files:
    case RemovalRequest::Source::junk:
        break;
    }
    co_await fileLists;
}

} // namespace

void WorkspaceController::review(const QString &source)
{
    if (const auto known = fromRawValue<RemovalRequest::Source>(source)) {
        review(*known); // runs on its own
    }
}

QCoro::Task<> WorkspaceController::review(RemovalRequest::Source source)
{
    if (!m_appState) {
        co_return;
    }
    switch (source) {
    case RemovalRequest::Source::apps: {
        const QPointer<WorkspaceController> self(this);
        const QPointer<UnusedAppsViewModel> apps(m_appState->unusedAppsViewModel());
        co_await apps->prepareBulkUninstallPreview();
        if (!self || !apps) {
            co_return;
        }
        // Set only by a preparation that published its lines, never left over from an earlier one; the
        // workspace shows its own panel instead of the view model's sheet.
        const bool isPrepared = apps->showingBulkUninstallSheet();
        apps->setShowingBulkUninstallSheet(false);
        // The plans go with their lines: a later preparation may replace the view model's own.
        QList<PlannedTrashPreviewItem> lines = apps->bulkPlannedPreview();
        if (isPrepared && !lines.isEmpty()) {
            present({.id = QUuid::createUuid(),
                     .source = source,
                     .items = std::move(lines),
                     .filePlan = {},
                     .appPlans = apps->bulkPlans()});
        }
        co_return;
    }
    case RemovalRequest::Source::junk:
    case RemovalRequest::Source::files: {
        LargeFilesViewModel *files = m_appState->largeFilesViewModel();
        files->prepareTrashReview();
        if (std::optional<FileTrashPlan> plan = files->takeTrashPlan()) {
            QList<PlannedTrashPreviewItem> lines = plan->items;
            present({.id = QUuid::createUuid(),
                     .source = source,
                     .items = std::move(lines),
                     .filePlan = std::move(plan),
                     .appPlans = {}});
        }
        co_return;
    }
    case RemovalRequest::Source::startup:
        co_return;
    }
}

void WorkspaceController::present(RemovalRequest request)
{
    // A plan that arrives while another one is shown or moving must not swap the panel under the
    // pointer.
    if (!m_request && !m_isMoving) {
        setRequest(std::move(request));
    }
}

void WorkspaceController::confirm(const QString &requestId, const QStringList &kept)
{
    if (m_request && m_request->idText() == requestId) {
        remove(*m_request, QSet<QString>(kept.cbegin(), kept.cend())); // runs on its own
    }
}

void WorkspaceController::cancel(const QString &requestId)
{
    if (!m_isMoving && m_request && m_request->idText() == requestId) {
        setRequest(std::nullopt);
    }
}

QCoro::Task<> WorkspaceController::remove(RemovalRequest request, QSet<QString> kept)
{
    if (m_isMoving || !m_appState) {
        co_return;
    }
    const QPointer<WorkspaceController> self(this);
    const QPointer<AppState> state(m_appState);
    std::optional<TrashOperationResult> result;
    QHash<QString, Flight> departures;
    {
        // A quit of the application waits for the move, also when the workspace goes meanwhile.
        const MovesInProgress::Token move = state->moves().begin();
        setMoving(true);
        // Taken before the move, while the tiles and their files are still there.
        departures = departuresOf(request);
        if (request.filePlan) {
            const FileTrashPlan confirmed =
                request.filePlan->excluding(QStringList(kept.cbegin(), kept.cend()));
            result = co_await state->largeFilesViewModel()->moveReviewedItemsToTrash(confirmed);
        } else {
            result = co_await state->unusedAppsViewModel()->executeBulkUninstall(request.appPlans, kept);
            // The file lists drop whatever went to the Trash with the applications.
            if (state) {
                state->largeFilesViewModel()->reconcileTrashedURLs(result ? result->trashedURLs
                                                                          : QStringList());
            }
        }
        if (self) {
            setMoving(false);
        }
    }
    if (!self) {
        co_return;
    }
    setRequest(std::nullopt);
    // The view model was busy or had nothing prepared.
    if (!result) {
        co_return;
    }
    if (!result->trashedURLs.isEmpty()) {
        if (request.source == RemovalRequest::Source::junk) {
            setDotsFell(true);
            raiseDotsLater(); // runs on its own
        } else if (!m_reducesMotion) {
            fly(flightsOf(result->trashedURLs, departures));
        }
    }
    const Toast message{.id = QUuid::createUuid(),
                        .text = summary(*result),
                        .undo = result->restorable,
                        .source = request.source,
                        .isProblem = !result->failures.isEmpty()};
    if (message.offersPutBack()) {
        setHistory(m_history + QList<Toast>{message});
    }
    show(message);
}

QHash<QString, Flight> WorkspaceController::departuresOf(const RemovalRequest &request) const
{
    QHash<QString, Flight> departures;
    if (request.source == RemovalRequest::Source::junk || m_reducesMotion) {
        return departures;
    }
    // The Files tiles draw a document icon from the name; the Apps tiles show the bundle's icon.
    const bool isFile = request.source == RemovalRequest::Source::files;
    for (const PlannedTrashPreviewItem &item : request.items) {
        if (departures.contains(item.path)) {
            continue;
        }
        if (const std::optional<QRectF> frame = m_frames.frame(item.path)) {
            departures.insert(item.path, Flight{.id = item.path,
                                                .icon = isFile ? QImage() : FileIcons::icon(item.path),
                                                .from = *frame,
                                                .iconSource = {},
                                                .isFile = isFile});
        }
    }
    return departures;
}

QList<Flight> WorkspaceController::flightsOf(const QStringList &moved,
                                             const QHash<QString, Flight> &departures)
{
    QList<Flight> flights;
    for (const QString &path : moved) {
        if (const auto departure = departures.constFind(path); departure != departures.cend()) {
            flights.append(*departure);
        }
    }
    return flights;
}

void WorkspaceController::show(const Toast &toast)
{
    setToast(toast);
}

void WorkspaceController::dismiss(const QString &toastId)
{
    if (m_toast && m_toast->idText() == toastId) {
        setToast(std::nullopt);
    }
}

void WorkspaceController::holdToast(const QString &toastId, bool held)
{
    if (m_toast && m_toast->idText() == toastId && held != m_isToastHeld) {
        m_isToastHeld = held;
        restartToastTimer();
    }
}

void WorkspaceController::putBack(const QString &toastId)
{
    putBack(QUuid(toastId)); // runs on its own
}

void WorkspaceController::putBackNewest()
{
    if (!m_history.isEmpty()) {
        putBack(m_history.constLast().id); // runs on its own
    }
}

QCoro::Task<> WorkspaceController::putBack(QUuid toastId)
{
    const auto entry = std::find_if(m_history.cbegin(), m_history.cend(),
                                    [&toastId](const Toast &toast) { return toast.id == toastId; });
    // Once only: a second activation of the same message finds it gone from the history.
    if (entry == m_history.cend() || !m_appState) {
        co_return;
    }
    const Toast recorded = *entry;
    QList<Toast> remaining = m_history;
    remaining.removeAll(recorded);
    setHistory(std::move(remaining));
    setToast(std::nullopt);

    const QPointer<WorkspaceController> self(this);
    const QPointer<AppState> state(m_appState);
    PutBackResult result;
    {
        const MovesInProgress::Token move = state->moves().begin();
        result = co_await state->putBack(recorded.undo);
    }
    if (self) {
        show({.id = QUuid::createUuid(),
              .text = putBackText(result, recorded.source),
              .undo = {},
              .source = RemovalRequest::Source::files,
              .isProblem = !result.failures.isEmpty()});
    }
    // The lists of the state show what came back, whether the workspace is still there or not.
    co_await rescanAfterPutBack(state, recorded.source, recorded.undo);
}

void WorkspaceController::startupHelperRemoved(const QString &name, const QVariant &trashedItem)
{
    if (trashedItem.metaType() != QMetaType::fromType<TrashedItemGadget>()) {
        return;
    }
    const Toast message{.id = QUuid::createUuid(),
                        .text = startupHelperRemovedText(name),
                        .undo = {trashedItem.value<TrashedItemGadget>().record()},
                        .source = RemovalRequest::Source::startup,
                        .isProblem = false};
    setHistory(m_history + QList<Toast>{message});
    show(message);
}

void WorkspaceController::fly(QList<Flight> flights)
{
    flights = flights.first(std::min(flights.size(), maximumFlights));
    for (Flight &flight : flights) {
        if (!flight.isFile) {
            flight.iconSource = FlightIcons::keep(flight.icon);
        }
    }
    setFlights(std::move(flights));
    runFlightTimeline(); // runs on its own
}

QString WorkspaceController::lonePutBackHelp() const
{
    return m_history.isEmpty() ? QString() : putBackHelp(m_history.constLast().text);
}

QVariantList WorkspaceController::flightsForQml() const
{
    QVariantList flights;
    for (const Flight &flight : m_flights) {
        flights << QVariant::fromValue(flight);
    }
    return flights;
}

void WorkspaceController::setRequest(std::optional<RemovalRequest> request)
{
    if (request.has_value() == m_request.has_value() && (!request || *request == *m_request)) {
        return;
    }
    m_request = std::move(request);
    emit isShowingRequestChanged();
    updatePublishedActions();
}

void WorkspaceController::setMoving(bool moving)
{
    assignNotifying(this, m_isMoving, moving, &WorkspaceController::isMovingChanged);
}

void WorkspaceController::setToast(std::optional<Toast> toast)
{
    if (toast == m_toast) {
        return;
    }
    m_toast = std::move(toast);
    m_isToastHeld = false;
    restartToastTimer();
    emit toastChanged();
    emit lonePutBackChanged();
}

void WorkspaceController::restartToastTimer()
{
    // The timer of the message shown before stops; a problem message has none.
    m_toastTimer.request_stop();
    m_toastTimer = std::stop_source();
    if (m_toast && !m_toast->isProblem && !m_isToastHeld) {
        hideToastLater(m_toastTimer.get_token()); // runs on its own
    }
}

void WorkspaceController::setHistory(QList<Toast> history)
{
    m_history = std::move(history);
    emit lonePutBackChanged();
    updatePublishedActions();
}

void WorkspaceController::setFlights(QList<Flight> flights)
{
    for (const Flight &flight : std::as_const(m_flights)) {
        FlightIcons::release(flight.iconSource);
    }
    m_flights = std::move(flights);
    emit flightsChanged();
}

void WorkspaceController::setBinPulse(bool pulse)
{
    assignNotifying(this, m_binPulse, pulse, &WorkspaceController::binPulseChanged);
}

QCoro::Task<> WorkspaceController::hideToastLater(std::stop_token stop)
{
    const QPointer<WorkspaceController> self(this);
    co_await m_pause(toastDuration, stop);
    if (self && !stop.stop_requested()) {
        setToast(std::nullopt);
    }
}

QCoro::Task<> WorkspaceController::raiseDotsLater()
{
    const QPointer<WorkspaceController> self(this);
    co_await m_pause(dotsDuration, m_lifetime.get_token());
    if (self) {
        setDotsFell(false);
    }
}

QCoro::Task<> WorkspaceController::runFlightTimeline()
{
    const QPointer<WorkspaceController> self(this);
    const std::stop_token stop = m_lifetime.get_token();
    co_await m_pause(pulseDelay, stop);
    if (!self) {
        co_return;
    }
    setBinPulse(true);
    co_await m_pause(pulseDuration, stop);
    if (!self) {
        co_return;
    }
    setBinPulse(false);
    setFlights({});
}

} // namespace tovrel
