/*
 * Keeps the list of installed applications, finds the files belonging to them and moves chosen
 * ones to the trash, announcing changes through Qt signals. A scan fills m_apps, from which the
 * query derives the shown and the selectable rows; selecting an application loads its leftovers
 * through a cache keyed by application id. Bulk removal takes two steps: a preparation turns the
 * ticked applications into plans, and the execution carries them out and then updates lists, cache
 * and selection. Slow work is awaited through the seams, and its result is published only if the
 * view model still exists and the work has not been replaced.
 */
#include "ViewModels/UnusedAppsViewModel.h"

#include "Models/ByteFormatting.h"
#include "ViewModels/AppRemovalPreview.h"
#include "ViewModels/Gadgets/GadgetList.h"
#include "ViewModels/Gadgets/LeftoverGadget.h"
#include "ViewModels/MovedLocations.h"
#include "ViewModels/OptionalVariant.h"
#include "ViewModels/RawValueOptions.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace tovrel {

namespace {

using LeftoversByID = QHash<QString, QList<LeftoverItem>>;
using LeftoverSearches = QList<std::pair<QString, QFuture<QList<LeftoverItem>>>>;

// Awaits the searches in order. Works on the futures alone, so the view model may go meanwhile.
QCoro::Task<LeftoversByID> collectLeftovers(LeftoverSearches searches)
{
    // The searches are already running when they arrive, so awaiting them one by one takes about
    // as long as the slowest. The list is taken by value and thus lives in the coroutine while it
    // is suspended.
    LeftoversByID found;
    for (auto &[id, search] : searches) {
        found.insert(id, co_await search);
    }
    co_return found;
}

QList<InstalledAppItem> withoutProtected(QList<InstalledAppItem> apps)
{
    apps.removeIf([](const InstalledAppItem &app) { return app.isProtectedSystemApp; });
    return apps;
}

QString removalMessage(const TrashOperationResult &result)
{
    // Counts locations, not applications: one application moved with two leftovers reads as 3.
    const QString moved = QString::number(result.trashedURLs.size());
    const QString freed = ByteFormatting::string(result.freedBytes);
    if (result.failures.isEmpty()) {
        return QStringLiteral("Bulk moved ") + moved + QStringLiteral(" app/leftover item(s) to Trash (") +
               freed + QStringLiteral(" freed).");
    }
    // Only the first failure's reason is shown, beside the number of all failures. The list cannot
    // be empty at this point.
    return QStringLiteral("Moved ") + moved + QStringLiteral(" item(s) (") + freed + QStringLiteral("), ") +
           QString::number(result.failures.size()) + QStringLiteral(" failed: ") +
           result.failures.first().reason;
}

// Whether anything was dropped.
bool dropMoved(QList<LeftoverItem> &leftovers, const MovedLocations &moved)
{
    return leftovers.removeIf([&moved](const LeftoverItem &item) { return moved.contains(item.url); }) > 0;
}

} // namespace

UnusedAppsViewModel::UnusedAppsViewModel(UnusedAppsSeams seams, MovesInProgress &moves, Clock clock,
                                         QObject *parent)
    : QObject(parent), m_seams(std::move(seams)), m_moves(moves), m_clock(std::move(clock)),
      m_appsModel([](const InstalledAppGadget &row) { return row.id(); }, this),
      m_filteredApps([](const InstalledAppGadget &row) { return row.id(); }, this),
      m_selectableFilteredApps([](const InstalledAppGadget &row) { return row.id(); }, this),
      m_bulkPlannedPreview([](const PlannedTrashPreviewItemGadget &row) { return row.record().id; }, this)
{}

// Work that is still suspended finds its QPointer cleared when it resumes, so it does not touch
// the destroyed object.
UnusedAppsViewModel::~UnusedAppsViewModel()
{
    stopAll();
}

// m_lifetime is never renewed, so after this call no scan, leftover search or preparation starts
// again. A removal under way is not stopped.
void UnusedAppsViewModel::stopAll()
{
    m_scan.request_stop();
    m_leftoverSearch.request_stop();
    m_lifetime.request_stop();
}

// Scanning.

QCoro::Task<> UnusedAppsViewModel::scanApps(bool forceRefresh)
{
    // A plain request during a scan is dropped, since the running one will answer it; a forced
    // request replaces the running scan.
    if (m_lifetime.stop_requested() || (m_isScanningApps && !forceRefresh)) {
        co_return;
    }
    // Must come before m_scan is assigned below: a new source alone would leave the old scan's
    // token unsignalled, and both scans would publish.
    m_scan.request_stop();
    if (forceRefresh) {
        m_leftoverCache.clear();
    }
    setIsScanningApps(true);
    // From here on the set gathers what is moved while this scan runs.
    m_removedDuringScan.clear();
    m_scan = std::stop_source();
    const std::stop_token stop = m_scan.get_token();
    // Lives in the coroutine, not in the object, so it can still be asked after the await when the
    // object is gone.
    const QPointer self(this);
    const QList<InstalledAppItem> scanned = co_await m_seams.scanInstalledApps(stop);
    // A replaced scan leaves the flag to the scan that replaced it.
    if (!self || stop.stop_requested()) {
        co_return;
    }
    publishScan(scanned, forceRefresh);
}

void UnusedAppsViewModel::startScanApps(bool forceRefresh)
{
    // The task is not kept: a QCoro coroutine starts at once and runs on without its handle.
    scanApps(forceRefresh);
}

void UnusedAppsViewModel::publishScan(const QList<InstalledAppItem> &scanned, bool forceRefresh)
{
    QSet<QString> scannedIDs;
    scannedIDs.reserve(scanned.size());
    m_apps.clear();
    m_apps.reserve(scanned.size());
    for (const InstalledAppItem &app : scanned) {
        scannedIDs.insert(app.id);
        // The scan may have read an application before it was moved to the trash and would bring
        // it back. The set holds moved locations but is asked by id, so this relies on an
        // application's id being its location.
        if (!m_removedDuringScan.contains(app.id)) {
            m_apps.append(app);
        }
    }
    // Ticks of applications that the scan no longer reports are dropped before the rows are built,
    // because each row carries its own mark.
    m_bulkSelectedAppIDs.intersect(scannedIDs);
    rebuildLists();
    emit appsChanged();
    setIsScanningApps(false);
    if (!m_hasCompletedAppScan) {
        m_hasCompletedAppScan = true;
        emit hasCompletedAppScanChanged();
    }
    emit bulkSelectedAppIDsChanged();

    // A selection that is still listed stays and only its leftovers are loaded again; otherwise
    // the first shown application is selected.
    if (m_selectedAppID) {
        const auto selected =
            std::find_if(m_apps.cbegin(), m_apps.cend(),
                         [this](const InstalledAppItem &app) { return app.id == *m_selectedAppID; });
        if (selected != m_apps.cend()) {
            loadLeftovers(*selected, forceRefresh);
            return;
        }
    }
    // The list just published is the filtered one: no need to filter and sort again.
    if (!m_filteredApps.rows().isEmpty()) {
        selectApp(m_filteredApps.rows().first().record());
    }
}

// Lists.

QList<InstalledAppItem> UnusedAppsViewModel::unusedApps(UnusedAge age) const
{
    // The namespace is needed: inside the class the plain name would find this member function
    // instead of the free one.
    return tovrel::unusedApps(m_apps, age, m_clock());
}

QList<InstalledAppItem> UnusedAppsViewModel::filteredApps() const
{
    return m_query.apply(m_apps, m_clock());
}

QList<InstalledAppItem> UnusedAppsViewModel::selectableFilteredApps() const
{
    return withoutProtected(filteredApps());
}

QList<InstalledAppItem> UnusedAppsViewModel::bulkSelectedApps() const
{
    // Starts from what is shown, so an application ticked earlier and then hidden by a filter
    // keeps its tick but is not part of the removal.
    QList<InstalledAppItem> selected = selectableFilteredApps();
    selected.removeIf([this](const InstalledAppItem &app) { return !m_bulkSelectedAppIDs.contains(app.id); });
    return selected;
}

// The totals read the list as published: filtering and ordering again on every read would cost a sort.
qint64 UnusedAppsViewModel::bulkSelectedBytes() const
{
    qint64 total = 0;
    for (const InstalledAppGadget &row : selectableFilteredAppRows()) {
        if (row.isBulkSelected()) {
            total += row.sizeBytes();
        }
    }
    return total;
}

bool UnusedAppsViewModel::areAllFilteredSelectedForBulk() const
{
    const QList<InstalledAppGadget> &selectable = selectableFilteredAppRows();
    // std::all_of is true for an empty list, which would show "all selected" over no rows.
    return !selectable.isEmpty() &&
           std::all_of(selectable.cbegin(), selectable.cend(),
                       [](const InstalledAppGadget &row) { return row.isBulkSelected(); });
}

QList<InstalledAppGadget> UnusedAppsViewModel::rowsOf(const QList<InstalledAppItem> &apps) const
{
    QList<InstalledAppGadget> rows;
    rows.reserve(apps.size());
    for (const InstalledAppItem &app : apps) {
        rows.append(InstalledAppGadget(app, m_bulkSelectedAppIDs.contains(app.id)));
    }
    return rows;
}

void UnusedAppsViewModel::rebuildLists()
{
    m_appsModel.apply(rowsOf(m_apps));
    rebuildShownLists();
}

void UnusedAppsViewModel::rebuildShownLists()
{
    // A row is made only for a record it does not show yet, so a new order copies no record.
    const QList<const InstalledAppItem *> shown = m_query.order(m_apps, m_clock());
    // These pointers and those in `shown` lead into m_apps, which must not change until both lists
    // are applied.
    QList<const InstalledAppItem *> selectable;
    selectable.reserve(shown.size());
    std::copy_if(shown.cbegin(), shown.cend(), std::back_inserter(selectable),
                 [](const InstalledAppItem *app) { return !app->isProtectedSystemApp; });
    const auto keyOf = [](const InstalledAppItem *app) { return app->id; };
    const auto make = [this](const InstalledAppItem *app) {
        return InstalledAppGadget(*app, m_bulkSelectedAppIDs.contains(app->id));
    };
    // Both the mark and the record are compared, as a change in either calls for a new row.
    const auto shows = [this](const InstalledAppGadget &row, const InstalledAppItem *app) {
        return row.isBulkSelected() == m_bulkSelectedAppIDs.contains(app->id) && row.record() == *app;
    };
    m_filteredApps.applyFrom(shown, keyOf, make, shows);
    m_selectableFilteredApps.applyFrom(selectable, keyOf, make, shows);
    // The selected total covers only shown rows, so it can change with the filter even when no
    // tick does.
    emit bulkSelectionChanged();
}

// Only the marks have changed, so the rows are remade in their present order without filtering or
// sorting.
void UnusedAppsViewModel::refreshBulkMarks()
{
    for (AppListModel *model : {&m_appsModel, &m_filteredApps, &m_selectableFilteredApps}) {
        QList<InstalledAppGadget> rows;
        rows.reserve(model->rows().size());
        for (const InstalledAppGadget &row : model->rows()) {
            rows.append(InstalledAppGadget(row.record(), m_bulkSelectedAppIDs.contains(row.record().id)));
        }
        model->apply(std::move(rows));
    }
    emit bulkSelectedAppIDsChanged();
    emit bulkSelectionChanged();
}

// Single selection and leftovers.

void UnusedAppsViewModel::selectApp(const std::optional<InstalledAppItem> &app)
{
    setSelectedAppID(app ? std::optional(app->id) : std::nullopt);
    // False without a selection, and for a protected system application, whose bundle is not
    // offered for the trash.
    setIncludeAppBundleInTrash(app && !app->isProtectedSystemApp);
    if (!app) {
        // The running search's result would be dropped; without this its flag would stay set.
        m_leftoverSearch.request_stop();
        setLeftovers({});
        setIsScanningLeftovers(false);
        return;
    }
    loadLeftovers(*app, false);
}

void UnusedAppsViewModel::loadLeftovers(const InstalledAppItem &app, bool force)
{
    // Done on every path, including a cache hit, so that an earlier search cannot replace what is
    // shown next.
    m_leftoverSearch.request_stop();
    // Asks whether an entry exists, not whether it has items: an application found to have no
    // leftovers is not searched again.
    if (!force && m_leftoverCache.contains(app.id)) {
        setLeftovers(m_leftoverCache.value(app.id));
        setIsScanningLeftovers(false);
        return;
    }
    if (app.isProtectedSystemApp) {
        setLeftovers({});
        setIsScanningLeftovers(false);
        return;
    }
    if (m_lifetime.stop_requested()) {
        return;
    }
    setIsScanningLeftovers(true);
    // Clears the previous application's leftovers, which would otherwise stand under the new
    // selection during the search.
    setLeftovers({});
    m_leftoverSearch = std::stop_source();
    searchLeftovers(app, m_leftoverSearch.get_token()); // runs on its own; ended through its token
}

// Both parameters are taken by value because the caller returns while the search is suspended; a
// reference could dangle.
QCoro::Task<> UnusedAppsViewModel::searchLeftovers(InstalledAppItem app, std::stop_token stop)
{
    const QPointer self(this);
    const QList<LeftoverItem> found = co_await m_seams.findLeftovers(app, stop);
    // The token catches a new search for the same application, which comparing ids alone would
    // miss.
    if (!self || stop.stop_requested() || m_selectedAppID != app.id) {
        co_return;
    }
    // Stored only after the checks above, because a stopped search may return just part of the
    // leftovers.
    m_leftoverCache.insert(app.id, found);
    setLeftovers(found);
    setIsScanningLeftovers(false);
}

// Multiple selection.

void UnusedAppsViewModel::toggleBulkSelection(const QString &id)
{
    // remove tells whether the id was there, so one lookup decides between unticking and ticking.
    if (!m_bulkSelectedAppIDs.remove(id)) {
        m_bulkSelectedAppIDs.insert(id);
    }
    refreshBulkMarks();
}

void UnusedAppsViewModel::toggleSelectAllFilteredForBulk()
{
    // Decided once before the loop. With 2 of 3 shown rows ticked, all 3 become ticked; with 3 of
    // 3, all are unticked. Ticks on hidden applications stay as they are.
    const bool untick = areAllFilteredSelectedForBulk();
    for (const InstalledAppItem &app : selectableFilteredApps()) {
        if (untick) {
            m_bulkSelectedAppIDs.remove(app.id);
        } else {
            m_bulkSelectedAppIDs.insert(app.id);
        }
    }
    refreshBulkMarks();
}

// Removal.

QCoro::Task<> UnusedAppsViewModel::prepareBulkUninstallPreview()
{
    // Taken before the first await, so ticks changed during the preparation do not alter what it
    // prepares.
    const QList<InstalledAppItem> apps = bulkSelectedApps();
    if (apps.isEmpty() || m_lifetime.stop_requested()) {
        co_return;
    }
    const QPointer self(this);
    // Numbers this preparation, so that it can be told apart from a later one when it comes to
    // publishing.
    const quint64 run = m_preparations.start();
    setIsPreparingBulkUninstall(true);

    LeftoverSearches stillThere;
    QList<InstalledAppItem> uncached;
    for (const InstalledAppItem &app : apps) {
        // A cached leftover may have gone meanwhile (another screen's removal, another program).
        if (const auto cached = m_leftoverCache.constFind(app.id); cached != m_leftoverCache.cend()) {
            // Started here but awaited later, so these checks run alongside each other and the
            // search below.
            stillThere.append({app.id, m_seams.keepExistingLeftovers(*cached)});
        } else {
            uncached.append(app);
        }
    }
    // One search for all the others reads the library once.
    QFuture<LeftoversByID> search = uncached.isEmpty()
                                        ? QtFuture::makeReadyFuture(LeftoversByID())
                                        : m_seams.findLeftoversOfEach(uncached, m_lifetime.get_token());
    LeftoversByID found = co_await collectLeftovers(std::move(stillThere));
    // Adds to the checked entries without replacing one, since each application went into just one
    // of the two groups.
    found.insert(co_await search);
    // An older preparation must not replace the plans of a newer one.
    if (!self || m_lifetime.stop_requested() || !m_preparations.mayPublish(run)) {
        co_return;
    }
    // Also replaces older cache entries with their checked lists, so leftovers that have gone do
    // not appear on the next selection.
    m_leftoverCache.insert(found);

    AppRemovalPreview preview = AppRemovalPreview::build(apps, found);
    m_bulkPlannedPreview.apply(m_bulkPlannedPreview.rowsFrom(preview.lines));
    // Stored before the sheet is shown, because confirming there executes m_bulkPlans.
    m_bulkPlans = std::move(preview.plans);
    setShowingBulkUninstallSheet(true);
    setIsPreparingBulkUninstall(false);
}

void UnusedAppsViewModel::startPrepareBulkUninstallPreview()
{
    prepareBulkUninstallPreview();
}

QCoro::Task<std::optional<TrashOperationResult>>
UnusedAppsViewModel::executeBulkUninstall(QSet<QString> excluding)
{
    // Hands over a copy of the plans, so the removal keeps its own when a later preparation
    // replaces the member.
    return executeBulkUninstall(m_bulkPlans, std::move(excluding));
}

QCoro::Task<std::optional<TrashOperationResult>>
UnusedAppsViewModel::executeBulkUninstall(QList<AppRemovalPlan> plans, QSet<QString> excluding)
{
    // No result at all, as distinct from a removal that ran and moved nothing. The seam is not
    // called and the banner stays as it is.
    if (plans.isEmpty()) {
        co_return std::nullopt;
    }
    const QPointer self(this);
    // A quit of the application waits for the move; nothing stops it.
    const MovesInProgress::Token move = m_moves.begin();
    const TrashOperationResult result = co_await m_seams.executeRemovalPlans(plans, excluding);
    // The caller gets the result even if the view model has gone; only the update of its state is
    // skipped.
    if (self) {
        applyRemoval(result);
    }
    co_return result;
}

void UnusedAppsViewModel::startExecuteBulkUninstall(const QStringList &excluding)
{
    executeBulkUninstall(QSet<QString>(excluding.cbegin(), excluding.cend()));
}

void UnusedAppsViewModel::applyRemoval(const TrashOperationResult &result)
{
    const QSet<QString> moved(result.trashedURLs.cbegin(), result.trashedURLs.cend());
    // Recorded whether or not a scan is running; the next scan starts with an empty set.
    m_removedDuringScan.unite(moved);
    m_apps.removeIf([&moved](const InstalledAppItem &app) { return moved.contains(app.url); });
    // Taken out before the rebuild, which reads both the applications and the ticks. As in
    // publishScan, ids and locations have to be the same text.
    m_bulkSelectedAppIDs.subtract(moved);
    rebuildLists();
    emit appsChanged();
    emit bulkSelectedAppIDsChanged();

    // Has to precede the new selection below, which may show a cache entry that still lists moved
    // leftovers.
    reconcileTrashedURLs(result.trashedURLs);

    if (m_selectedAppID && moved.contains(*m_selectedAppID)) {
        const QList<InstalledAppItem> filtered = filteredApps();
        // The first application in the present filter and order takes over, or the selection is
        // cleared when none is left.
        selectApp(filtered.isEmpty() ? std::nullopt : std::optional(filtered.first()));
    }

    // Executing again without a new preparation then finds no plans and does nothing.
    m_bulkPlans.clear();
    m_bulkPlannedPreview.apply({});
    // A partly successful removal counts as an error too: 5 moved and 1 failed sets the flag.
    m_statusBannerIsError = !result.failures.isEmpty();
    emit statusBannerIsErrorChanged();
    m_statusBannerMessage = removalMessage(result);
    emit statusBannerMessageChanged();
}

void UnusedAppsViewModel::reconcileTrashedURLs(const QStringList &locations)
{
    if (locations.isEmpty()) {
        return;
    }
    // Leftovers moved without their application must not be offered again: drop every moved location
    // from every cache entry, not only the entries of the applications that went.
    const MovedLocations moved(locations);
    for (auto entry = m_leftoverCache.begin(); entry != m_leftoverCache.end();) {
        // The application itself was moved, so its whole entry goes. erase returns the next entry,
        // which is why only the other branch advances.
        if (moved.contains(entry.key())) {
            entry = m_leftoverCache.erase(entry);
        } else {
            dropMoved(entry.value(), moved);
            ++entry;
        }
    }
    // Works on a copy, so leftoversChanged is emitted only when a shown item was dropped.
    QList<LeftoverItem> shown = m_leftovers;
    if (dropMoved(shown, moved)) {
        setLeftovers(shown);
    }
}

void UnusedAppsViewModel::refreshLeftovers()
{
    // Empties the cache for every application; the others are searched again when they are next
    // selected.
    m_leftoverCache.clear();
    if (!m_selectedAppID) {
        return;
    }
    const auto selected = std::find_if(m_apps.cbegin(), m_apps.cend(), [this](const InstalledAppItem &app) {
        return app.id == *m_selectedAppID;
    });
    if (selected != m_apps.cend()) {
        loadLeftovers(*selected, true);
    }
}

// Published state.

void UnusedAppsViewModel::setFilter(AppFilterOption filter)
{
    // An unchanged value costs no rebuild and emits nothing, which also ends the echo of a two-way
    // binding.
    if (m_query.filter == filter) {
        return;
    }
    m_query.filter = filter;
    // The rows are rebuilt before the signal, so whoever reacts to it reads the new list.
    rebuildShownLists();
    emit filterChanged();
}

void UnusedAppsViewModel::setFilterForQml(const QString &filter)
{
    // A title that matches no option is ignored and the present filter stays.
    if (const std::optional<AppFilterOption> known = fromRawValue<AppFilterOption>(filter)) {
        setFilter(*known);
    }
}

QStringList UnusedAppsViewModel::filterOptions()
{
    return rawValueOptions<AppFilterOption>();
}

void UnusedAppsViewModel::setSortOrder(AppSortOption order)
{
    setSort(order, m_query.sortAscending);
}

void UnusedAppsViewModel::setSortOrderForQml(const QString &order)
{
    if (const std::optional<AppSortOption> known = fromRawValue<AppSortOption>(order)) {
        setSortOrder(*known);
    }
}

QStringList UnusedAppsViewModel::sortOrderOptions()
{
    return rawValueOptions<AppSortOption>();
}

void UnusedAppsViewModel::setSortAscending(bool ascending)
{
    setSort(m_query.sortOrder, ascending);
}

void UnusedAppsViewModel::setSort(AppSortOption order, bool ascending)
{
    // Both parts are compared before either is stored, so changing order and direction together
    // costs one rebuild, and each signal is emitted only for the part that changed.
    const bool newOrder = m_query.sortOrder != order;
    const bool newDirection = m_query.sortAscending != ascending;
    if (!newOrder && !newDirection) {
        return;
    }
    m_query.sortOrder = order;
    m_query.sortAscending = ascending;
    rebuildShownLists();
    if (newOrder) {
        emit sortOrderChanged();
    }
    if (newDirection) {
        emit sortAscendingChanged();
    }
}

void UnusedAppsViewModel::setSearchText(const QString &text)
{
    if (m_query.searchText == text) {
        return;
    }
    m_query.searchText = text;
    rebuildShownLists();
    emit searchTextChanged();
}

void UnusedAppsViewModel::setAge(std::optional<UnusedAge> age)
{
    if (m_query.age == age) {
        return;
    }
    m_query.age = age;
    rebuildShownLists();
    emit ageChanged();
}

QVariant UnusedAppsViewModel::ageForQml() const
{
    return m_query.age ? QVariant(rawValue(*m_query.age)) : QVariant();
}

void UnusedAppsViewModel::setAgeForQml(const QVariant &age)
{
    // QML's undefined and null both clear the age.
    if (!age.isValid() || age.isNull()) {
        setAge(std::nullopt);
        return;
    }
    bool isNumber = false;
    const int days = age.toInt(&isNumber);
    // toInt gives 0 for text that is not a number, so isNumber is needed to keep such text from
    // passing as an age of 0.
    if (const std::optional<UnusedAge> known = fromRawValue<UnusedAge>(days); isNumber && known) {
        setAge(*known);
    }
}

QStringList UnusedAppsViewModel::bulkSelectedAppIDsForQml() const
{
    QStringList ids(m_bulkSelectedAppIDs.cbegin(), m_bulkSelectedAppIDs.cend());
    // A QSet has no fixed order; sorting gives the same list for the same ticks.
    ids.sort();
    return ids;
}

void UnusedAppsViewModel::setShowingBulkUninstallSheet(bool showing)
{
    // Emitted even when the value is the same, as with the other plain setters below.
    m_showingBulkUninstallSheet = showing;
    emit showingBulkUninstallSheetChanged();
}

void UnusedAppsViewModel::setShowingConfirmUninstallSheet(bool showing)
{
    m_showingConfirmUninstallSheet = showing;
    emit showingConfirmUninstallSheetChanged();
}

QVariant UnusedAppsViewModel::selectedAppIDForQml() const
{
    return optionalVariant(m_selectedAppID);
}

QVariantList UnusedAppsViewModel::leftoversForQml() const
{
    return gadgetList<LeftoverGadget>(m_leftovers);
}

QVariant UnusedAppsViewModel::statusBannerMessageForQml() const
{
    return optionalVariant(m_statusBannerMessage);
}

void UnusedAppsViewModel::setIsScanningApps(bool isScanning)
{
    m_isScanningApps = isScanning;
    emit isScanningAppsChanged();
}

void UnusedAppsViewModel::setIsPreparingBulkUninstall(bool isPreparing)
{
    m_isPreparingBulkUninstall = isPreparing;
    emit isPreparingBulkUninstallChanged();
}

void UnusedAppsViewModel::setSelectedAppID(const std::optional<QString> &id)
{
    m_selectedAppID = id;
    emit selectedAppIDChanged();
}

void UnusedAppsViewModel::setLeftovers(const QList<LeftoverItem> &leftovers)
{
    m_leftovers = leftovers;
    emit leftoversChanged();
}

void UnusedAppsViewModel::setIsScanningLeftovers(bool isScanning)
{
    m_isScanningLeftovers = isScanning;
    emit isScanningLeftoversChanged();
}

void UnusedAppsViewModel::setIncludeAppBundleInTrash(bool include)
{
    m_includeAppBundleInTrash = include;
    emit includeAppBundleInTrashChanged();
}

} // namespace tovrel
