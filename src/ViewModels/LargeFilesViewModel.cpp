/*
 * Runs the three scans as coroutines and publishes their results as list models, flags and change
 * signals. A full scan starts one joint walk and hands each coroutine its future; a scan started
 * alone calls its own seam. Each kind of scan has a stop source that is replaced at every start,
 * so a newer scan overtakes the older one, and a scan during which a removal was recorded is run
 * again. The stale files also pass through a query of age, text, type and order, and a change
 * there rebuilds the shown rows without a new scan.
 */
#include "ViewModels/LargeFilesViewModel.h"

#include "ViewModels/Gadgets/DuplicateFileGroupGadget.h"
#include "ViewModels/Gadgets/GadgetList.h"
#include "ViewModels/OptionalVariant.h"
#include "ViewModels/RawValueOptions.h"

#include <QCoroFuture>
#include <QPointer>
#include <QtNumeric>

#include <algorithm>
#include <limits>

// The state of the large-files view model and its three scans. Its lists and selection are in
// LargeFilesViewModelLists.cpp, the removal and the added folders in LargeFilesViewModelRemoval.cpp.

namespace tovrel {

namespace {

// Fixed for every scan, in days and bytes, while the smallest stale and duplicate sizes are
// settings in megabytes.
constexpr qint64 staleDaysThreshold = 30;
constexpr qint64 minInstallerBytes = 5'000'000;
constexpr qint64 minCacheFolderBytes = 1'000'000;

// Decimal megabytes as bytes; a count beyond the 64-bit range stops at its end.
qint64 bytesFromMegabytes(qint64 megabytes)
{
    qint64 bytes = 0;
    // 100 gives 100'000'000. The largest count that fits is 9'223'372'036'854; one more overflows
    // and gives the largest qint64.
    if (qMulOverflow(megabytes, qint64(1'000'000), &bytes)) {
        return megabytes < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    }
    return bytes;
}

} // namespace

LargeFilesViewModel::LargeFilesViewModel(LargeFilesSeams seams, const QString &homeDirectory,
                                         AccessProbe checkFullDiskAccess, MovesInProgress &moves, Clock clock,
                                         QObject *parent)
    : QObject(parent), m_seams(std::move(seams)),
      m_folderGuard(
          homeDirectory,
          QStringList{QStringLiteral("/Applications"), homeDirectory + QStringLiteral("/Applications")},
          PathSafetyGuard::builtInSelfBundleIdentifier()),
      m_checkFullDiskAccess(std::move(checkFullDiskAccess)), m_moves(moves), m_clock(std::move(clock)),
      m_filteredStaleFilesModel([](const StaleFileGadget &row) { return row.id(); }, this),
      m_extraCopiesModel([](const DuplicateFileCopyGadget &row) { return row.id(); }, this),
      m_systemDataItemsModel([](const SystemDataItemGadget &row) { return row.id(); }, this),
      m_systemDataCategoriesModel([](const SystemDataCategoryGadget &row) { return row.category(); }, this)
{
    // Done in the body because it fills two of the list models, which must be built first.
    setSystemDataItems({}); // the five categories, empty
}

LargeFilesViewModel::~LargeFilesViewModel()
{
    // Scan threads and waiting coroutines may outlive the object. The tokens tell the scans to
    // end, and a coroutine that resumes later finds its QPointer null and leaves the members
    // alone.
    stopAll();
}

void LargeFilesViewModel::stopAll()
{
    // This source is the lasting one: restart() looks at it and hands out tokens already stopped
    // from then on, while the three below only end the scans under way.
    m_lifetime.request_stop();
    m_staleScan.request_stop();
    m_duplicateScan.request_stop();
    m_systemDataScan.request_stop();
}

void LargeFilesViewModel::refreshFullDiskAccessStatus()
{
    setFullDiskAccessStatus(m_checkFullDiskAccess());
}

QCoro::Task<> LargeFilesViewModel::scanAll()
{
    refreshFullDiskAccessStatus();
    if (m_lifetime.stop_requested()) {
        co_return; // stopped for good: no scan starts
    }
    // One walk of the user folders feeds the three scans; each publishes as soon as its own is over.
    const std::stop_token staleFilesStop = restart(m_staleScan);
    // Each scan has a token of its own, so that restarting one kind later leaves the other two
    // parts of the joint walk running.
    const std::stop_token duplicatesStop = restart(m_duplicateScan);
    const std::stop_token systemDataStop = restart(m_systemDataScan);
    const UserFolderScanFutures started = m_seams.scanUserFolders({
        .customRoots = m_customFolders,
        .minStaleFileBytes = bytesFromMegabytes(m_minSizeMB),
        .staleDaysThreshold = staleDaysThreshold,
        .referenceDate = m_clock(),
        .staleFilesStop = staleFilesStop,
        .minDuplicateBytes = bytesFromMegabytes(m_minDuplicateSizeMB),
        .duplicatesStop = duplicatesStop,
        .minInstallerBytes = minInstallerBytes,
        .minCacheFolderBytes = minCacheFolderBytes,
        .systemDataStop = systemDataStop,
    });
    // QCoro starts a coroutine when it is called, so all three are already waiting for their
    // futures before the first co_await below. Awaiting them in turn delays only the end of
    // scanAll(): duplicates that are ready first are published first.
    QCoro::Task<> staleFiles = scanStaleFiles(staleFilesStop, started.staleFiles);
    QCoro::Task<> duplicates = scanDuplicates(duplicatesStop, started.duplicates);
    QCoro::Task<> systemData = scanSystemData(systemDataStop, started.systemData);
    co_await staleFiles;
    co_await duplicates;
    co_await systemData;
}

std::stop_token LargeFilesViewModel::restart(std::stop_source &scan)
{
    // The order matters: the old source must be told to stop before it is replaced, or the scan
    // holding its token would run on and publish over the newer one. A new source is needed
    // because a stop request cannot be taken back.
    scan.request_stop();
    scan = std::stop_source();
    if (m_lifetime.stop_requested()) {
        // After stopAll() the caller still gets a token, but one already stopped, so its scan
        // neither raises its flag nor makes an attempt.
        scan.request_stop();
    }
    return scan.get_token();
}

// Repeats a scan until one attempt passes without a removal being recorded, and gives that result,
// or nullopt when the scan is stopped or the object is gone. For example, if the revision is 4
// when an attempt starts and 5 when it ends, the result is dropped and the next attempt starts
// from 5.
template <typename Result>
QCoro::Task<std::optional<Result>>
LargeFilesViewModel::scanAcrossRemovals(std::stop_token stop, std::function<QFuture<Result>()> scan,
                                        std::optional<QFuture<Result>> started)
{
    const QPointer<LargeFilesViewModel> self(this);
    while (!stop.stop_requested()) {
        // Read before the attempt starts, so that a removal at any moment of the scan shows as a
        // difference.
        const qint64 revision = m_removalRevision;
        // The future of the joint walk serves the first attempt only. The exchange empties it, so
        // a repeat calls scan() instead of awaiting the same outdated result again.
        const QFuture<Result> attempt = started ? *std::exchange(started, std::nullopt) : scan();
        Result result = co_await attempt;
        // The object may have been destroyed during the wait, so self is tested before
        // m_removalRevision is read below. A result that arrives after a stop is dropped too,
        // since a newer scan may have taken over.
        if (!self || stop.stop_requested()) {
            break;
        }
        // A removal reconciled meanwhile may still be in the result.
        if (m_removalRevision == revision) {
            co_return result;
        }
    }
    co_return std::nullopt;
}

QCoro::Task<> LargeFilesViewModel::scanStaleFiles()
{
    // Restarting stops an earlier stale scan, including the stale part of a joint walk. Without a
    // started future, the first attempt calls the seam.
    return scanStaleFiles(restart(m_staleScan), std::nullopt);
}

QCoro::Task<> LargeFilesViewModel::scanStaleFiles(std::stop_token stop,
                                                  std::optional<QFuture<StaleScanResult>> started)
{
    // Only publishStaleScan() lowers the flag, so a scan that is stopped before it begins must not
    // raise it. A scan overtaken midway leaves it up for its successor to lower.
    if (!stop.stop_requested()) {
        setIsScanningStale(true);
    }
    // The settings as they are now; the date is taken afresh for every attempt.
    std::function<QFuture<StaleScanResult>()> attempt =
        [scanner = m_seams.scanStaleFiles, clock = m_clock, roots = m_customFolders,
         minSizeBytes = bytesFromMegabytes(m_minSizeMB),
         stop] { return scanner(roots, minSizeBytes, staleDaysThreshold, clock(), stop); };
    // Taken before the wait, because afterwards this may point to a destroyed object.
    const QPointer<LargeFilesViewModel> self(this);
    std::optional<StaleScanResult> result =
        co_await scanAcrossRemovals(stop, std::move(attempt), std::move(started));
    // No result means that the scan was stopped or overtaken: the rows, counts and flags stay as
    // they are.
    if (self && result) {
        publishStaleScan(std::move(*result));
    }
}

QCoro::Task<> LargeFilesViewModel::scanDuplicates()
{
    return scanDuplicates(restart(m_duplicateScan), std::nullopt);
}

QCoro::Task<> LargeFilesViewModel::scanDuplicates(std::stop_token stop,
                                                  std::optional<QFuture<QList<DuplicateFileGroup>>> started)
{
    // As with the stale scan, a stopped scan would never reach the line that lowers the flag.
    if (!stop.stop_requested()) {
        setIsScanningDuplicates(true);
    }
    // The folders and the size are copied, so a repeat after a removal uses the same settings as
    // the first attempt, even if the user has changed them meanwhile.
    std::function<QFuture<QList<DuplicateFileGroup>>()> attempt =
        [scanner = m_seams.scanDuplicates, roots = m_customFolders,
         minSizeBytes = bytesFromMegabytes(m_minDuplicateSizeMB),
         stop] { return scanner(roots, minSizeBytes, stop); };
    const QPointer<LargeFilesViewModel> self(this);
    std::optional<QList<DuplicateFileGroup>> groups =
        co_await scanAcrossRemovals(stop, std::move(attempt), std::move(started));
    if (self && groups) {
        // Whatever the scanner proposed, the user picks the copies.
        setDuplicateGroups(withExtraCopiesSelected(std::move(*groups), false));
        // Lowered last, so that whoever reacts to the end of the scan finds the new groups in
        // place.
        setIsScanningDuplicates(false);
    }
}

QCoro::Task<> LargeFilesViewModel::scanSystemData()
{
    return scanSystemData(restart(m_systemDataScan), std::nullopt);
}

QCoro::Task<> LargeFilesViewModel::scanSystemData(std::stop_token stop,
                                                  std::optional<QFuture<QList<SystemDataItem>>> started)
{
    if (!stop.stop_requested()) {
        setIsScanningSystemData(true);
    }
    // The folders are copied here as well, so a change to them during the scan counts from the
    // next one.
    std::function<QFuture<QList<SystemDataItem>>()> attempt = [scanner = m_seams.scanSystemDataCulprits,
                                                               roots = m_customFolders, stop] {
        return scanner(roots, minInstallerBytes, minCacheFolderBytes, stop);
    };
    const QPointer<LargeFilesViewModel> self(this);
    std::optional<QList<SystemDataItem>> items =
        co_await scanAcrossRemovals(stop, std::move(attempt), std::move(started));
    if (self && items) {
        // The items come first and the scanning flag last: a listener to either flag then reads
        // the list of this scan, not the one before.
        setSystemDataItems(withSafeJunkSelected(std::move(*items)));
        assign(m_hasCompletedSystemDataScan, true, &LargeFilesViewModel::hasCompletedSystemDataScanChanged);
        setIsScanningSystemData(false);
    }
}

// For callers that cannot await. The returned task is dropped, which does not end the work: a
// QCoro coroutine starts at once and keeps its own frame until it finishes.
void LargeFilesViewModel::startScanAll()
{
    scanAll(); // runs on its own
}

void LargeFilesViewModel::startScanStaleFiles()
{
    scanStaleFiles();
}

void LargeFilesViewModel::startScanSystemData()
{
    scanSystemData();
}

void LargeFilesViewModel::publishStaleScan(StaleScanResult result)
{
    // Only the file list is moved out of the result, so the counts and the duration read below are
    // still intact.
    setStaleFiles(std::move(result.staleFiles));
    m_scannedFileCount = result.scannedFileCount;
    m_permissionSkippedCount = result.permissionSkippedCount;
    m_lastScanDuration = result.scanDuration;
    // One signal covers the three values above, so it waits until all of them are set.
    emit staleScanCountsChanged();
    assign(m_hasCompletedStaleScan, true, &LargeFilesViewModel::hasCompletedStaleScanChanged);
    // Comes after the list, the counts and the completed flag, so that the end of the scan is
    // announced once everything it produced can be read.
    setIsScanningStale(false);
}

void LargeFilesViewModel::setStaleFiles(QList<StaleFileItem> files)
{
    // Replaced before the rebuild below, which reads the files from this member.
    m_staleFiles = std::move(files);
    emit staleFilesChanged();
    rebuildFilteredStaleFiles();
}

void LargeFilesViewModel::rebuildFilteredStaleFiles()
{
    // A row is made only for a file it does not show yet, so a new order copies no record.
    const QDateTime now = m_clock();
    // The order comes as pointers to the records. The id matches a file to a row already shown,
    // the second callback makes a row for a new file, and the third tells whether an existing row
    // still holds. Filter, rows and comparison share one reading of the clock, so they cannot
    // disagree about a file's age.
    m_filteredStaleFilesModel.applyFrom(
        StaleFileLists::filteredOrder(m_staleFiles, m_staleQuery, now),
        [](const StaleFileItem *file) { return file->id; },
        [&now](const StaleFileItem *file) { return StaleFileGadget(*file, file->daysStale(now)); },
        [&now](const StaleFileGadget &row, const StaleFileItem *file) {
            // The days are compared too, because they grow while the record stays the same: a row
            // made at 40 days is out of date once the file reaches 41.
            return row.record() == *file && row.daysStale() == file->daysStale(now);
        });
    emit filteredStaleFilesChanged();
    emit selectionTotalsChanged();
}

void LargeFilesViewModel::setDuplicateGroups(QList<DuplicateFileGroup> groups)
{
    m_duplicateGroups = std::move(groups);
    QList<DuplicateFileCopyGadget> rows;
    // as_const keeps the loop from detaching the list, which would copy it if it is shared.
    for (const DuplicateFileGroup &group : std::as_const(m_duplicateGroups)) {
        for (const DuplicateFileCopy &copy : group.copies) {
            // A suggested original gets no row: a group of four copies with one original gives
            // three rows. Each row carries the id of its group, as the model is one flat list over
            // all groups.
            if (!copy.isSuggestedOriginal) {
                rows.append(DuplicateFileCopyGadget(copy, group.id));
            }
        }
    }
    m_extraCopiesModel.apply(std::move(rows));
    emit duplicateGroupsChanged();
    emit selectionTotalsChanged();
}

void LargeFilesViewModel::setSystemDataItems(QList<SystemDataItem> items)
{
    // Stored before anything else, since the rows and the counts below are made from this member,
    // and the total and selection helpers are given only a category.
    m_systemDataItems = std::move(items);
    m_systemDataItemsModel.apply(m_systemDataItemsModel.rowsFrom(m_systemDataItems));
    QList<SystemDataCategoryGadget> categories;
    // A category without items still gets its row, with a count of 0, so the list of categories
    // keeps its length whatever a scan finds.
    for (const SystemDataCategory category : allCases<SystemDataCategory>()) {
        const qint64 itemCount =
            std::count_if(m_systemDataItems.cbegin(), m_systemDataItems.cend(),
                          [category](const SystemDataItem &item) { return item.category == category; });
        categories.append(SystemDataCategoryGadget({.category = category,
                                                    .totalBytes = systemDataTotalBytes(category),
                                                    .itemCount = itemCount,
                                                    .areAllSelected = areAllSelectedInCategory(category)}));
    }
    m_systemDataCategoriesModel.apply(std::move(categories));
    // Sent after both models are up to date, so a listener sees items and categories that agree.
    emit systemDataItemsChanged();
    emit selectionTotalsChanged();
}

void LargeFilesViewModel::setIsScanningStale(bool isScanning)
{
    assign(m_isScanningStale, isScanning, &LargeFilesViewModel::isScanningStaleChanged);
}

void LargeFilesViewModel::setIsScanningDuplicates(bool isScanning)
{
    assign(m_isScanningDuplicates, isScanning, &LargeFilesViewModel::isScanningDuplicatesChanged);
}

void LargeFilesViewModel::setIsScanningSystemData(bool isScanning)
{
    assign(m_isScanningSystemData, isScanning, &LargeFilesViewModel::isScanningSystemDataChanged);
}

void LargeFilesViewModel::setSelectedTab(LargeFilesTab tab)
{
    if (assign(m_selectedTab, tab, &LargeFilesViewModel::selectedTabChanged)) {
        // The totals cover the list of the selected tab, so they change with it even when no
        // selection does.
        emit selectionTotalsChanged();
    }
}

void LargeFilesViewModel::setSelectedTabForQml(const QString &tab)
{
    // A text that is no tab's raw value leaves the selection as it was; "Duplicate Files" selects
    // the duplicates.
    if (const std::optional<LargeFilesTab> known = fromRawValue<LargeFilesTab>(tab)) {
        setSelectedTab(*known);
    }
}

QStringList LargeFilesViewModel::selectedTabOptions()
{
    return rawValueOptions<LargeFilesTab>();
}

void LargeFilesViewModel::setFullDiskAccessStatus(FullDiskAccessStatus status)
{
    assign(m_fullDiskAccessStatus, status, &LargeFilesViewModel::fullDiskAccessStatusChanged);
}

void LargeFilesViewModel::setMinSizeMB(qint64 megabytes)
{
    // Starts no scan: a scan copies the size when it begins, so a new value counts from the next
    // one.
    assign(m_minSizeMB, megabytes, &LargeFilesViewModel::minSizeMBChanged);
}

void LargeFilesViewModel::setAge(UnusedAge age)
{
    if (assign(m_staleQuery.age, age, &LargeFilesViewModel::ageChanged)) {
        // The age only narrows the files already found, so the shown rows are rebuilt without a
        // scan.
        rebuildFilteredStaleFiles();
    }
}

void LargeFilesViewModel::setAgeForQml(int age)
{
    // A number that matches no age is ignored, and the filter stays as it was.
    if (const std::optional<UnusedAge> known = fromRawValue<UnusedAge>(age)) {
        setAge(*known);
    }
}

QVariant LargeFilesViewModel::customFolderErrorForQml() const
{
    return optionalVariant(m_customFolderError);
}

void LargeFilesViewModel::setCustomFolderError(const std::optional<QString> &error)
{
    assign(m_customFolderError, error, &LargeFilesViewModel::customFolderErrorChanged);
}

QVariantList LargeFilesViewModel::staleFilesForQml() const
{
    // The whole list, whatever the search, age and type filters hide from the rows of the model.
    return staleFileValues(m_staleFiles);
}

void LargeFilesViewModel::setStaleSearchText(const QString &text)
{
    if (assign(m_staleQuery.searchText, text, &LargeFilesViewModel::staleSearchTextChanged)) {
        rebuildFilteredStaleFiles();
    }
}

void LargeFilesViewModel::setStaleSortOrder(StaleFileSortOption order)
{
    // Passes the current direction along, so that both sort setters share one place that decides
    // on a rebuild.
    setStaleSort(order, m_staleQuery.sortAscending);
}

void LargeFilesViewModel::setStaleSortOrderForQml(const QString &order)
{
    if (const std::optional<StaleFileSortOption> known = fromRawValue<StaleFileSortOption>(order)) {
        setStaleSortOrder(*known);
    }
}

QStringList LargeFilesViewModel::staleSortOrderOptions()
{
    return rawValueOptions<StaleFileSortOption>();
}

void LargeFilesViewModel::setStaleSortAscending(bool ascending)
{
    setStaleSort(m_staleQuery.sortOrder, ascending);
}

void LargeFilesViewModel::setStaleSort(StaleFileSortOption order, bool ascending)
{
    // Kept in a variable because both assignments must run: as the first operand of ||, a changed
    // order would leave the new direction unset. Changing both in one call still rebuilds the rows
    // only once, after both are stored.
    const bool newOrder = assign(m_staleQuery.sortOrder, order, &LargeFilesViewModel::staleSortOrderChanged);
    if (assign(m_staleQuery.sortAscending, ascending, &LargeFilesViewModel::staleSortAscendingChanged) ||
        newOrder) {
        rebuildFilteredStaleFiles();
    }
}

void LargeFilesViewModel::setStaleTypeFilter(StaleFileTypeFilter filter)
{
    // Like the age and the search text, the type is part of the query, so it takes effect at once
    // on the files already found.
    if (assign(m_staleQuery.typeFilter, filter, &LargeFilesViewModel::staleTypeFilterChanged)) {
        rebuildFilteredStaleFiles();
    }
}

void LargeFilesViewModel::setStaleTypeFilterForQml(const QString &filter)
{
    if (const std::optional<StaleFileTypeFilter> known = fromRawValue<StaleFileTypeFilter>(filter)) {
        setStaleTypeFilter(*known);
    }
}

QStringList LargeFilesViewModel::staleTypeFilterOptions()
{
    return rawValueOptions<StaleFileTypeFilter>();
}

QVariantList LargeFilesViewModel::duplicateGroupsForQml() const
{
    return gadgetList<DuplicateFileGroupGadget>(m_duplicateGroups);
}

void LargeFilesViewModel::setMinDuplicateSizeMB(qint64 megabytes)
{
    // Counts from the next duplicate scan; the groups already listed stay.
    assign(m_minDuplicateSizeMB, megabytes, &LargeFilesViewModel::minDuplicateSizeMBChanged);
}

QVariantList LargeFilesViewModel::junkItemsForQml() const
{
    return gadgetList<SystemDataItemGadget>(junkItems());
}

QVariant LargeFilesViewModel::statusBannerMessageForQml() const
{
    return optionalVariant(m_statusBannerMessage);
}

void LargeFilesViewModel::setStatusBanner(const QString &message, bool isError)
{
    m_statusBannerMessage = message;
    m_statusBannerIsError = isError;
    // Message and kind share this signal, sent after both are set so that no listener pairs a new
    // text with the old kind. It is sent even when nothing differs, so repeating a message
    // notifies again.
    emit statusBannerChanged();
}

} // namespace tovrel
