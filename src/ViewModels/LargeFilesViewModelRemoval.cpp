/*
 * Carries a removal from selection to updated lists. prepareTrashReview stores a plan for the open
 * tab, takeTrashPlan hands it out, and moveReviewedItemsToTrash runs a plan and passes the moved
 * locations to reconcileTrashedURLs. That step filters the three lists and records in m_listsTaken
 * which of them lost items; scanListsThatLost later consumes those records to rescan just those
 * lists. While m_isMovingToTrash is set, neither a new plan nor a second move is accepted.
 */
#include "ViewModels/LargeFilesViewModel.h"

#include "Models/ByteFormatting.h"
#include "Platform/PathForms.h"
#include "ViewModels/Gadgets/FileTrashPlanGadget.h"
#include "ViewModels/MovedLocations.h"
#include "ViewModels/OptionalVariant.h"

#include <QCoroFuture>
#include <QPointer>

#include <algorithm>
#include <vector>

// The removal of the selected files and junk (the reviewed plan, the move, the lists brought up to date
// after any removal) and the folders the user adds to the scans.

namespace tovrel {

QList<PlannedTrashPreviewItem> LargeFilesViewModel::buildPlannedTrashOperations() const
{
    switch (m_selectedTab) {
    case LargeFilesTab::staleFiles: {
        QList<StaleFileItem> files = filteredStaleFiles();
        // The selection is applied on top of filteredStaleFiles(), so a selected file that call
        // leaves out is not planned.
        files.removeIf([](const StaleFileItem &file) { return !file.isSelected; });
        return plannedLines(files, m_clock());
    }
    case LargeFilesTab::duplicates:
        return plannedLines(selectedDuplicateCopies());
    case LargeFilesTab::systemData:
        break;
    }
    return plannedLines(selectedSystemDataItems());
}

void LargeFilesViewModel::prepareTrashReview()
{
    QList<PlannedTrashPreviewItem> lines = buildPlannedTrashOperations();
    // With nothing selected or a move running, the plan already stored stays as it is and no
    // signal goes out.
    if (m_isMovingToTrash || lines.isEmpty()) {
        return;
    }
    // Stale files and duplicates share this context, which carries the custom folders; the system
    // data tab replaces it below.
    PathSafetyContext context = StaleFileContext{.customAllowedRoots = m_customFolders};
    if (m_selectedTab == LargeFilesTab::systemData) {
        context = SystemDataCulpritContext{};
    }
    QList<QList<OfferedFile>> copyGroups;
    if (m_selectedTab == LargeFilesTab::duplicates) {
        copyGroups = copyGroupsOfSelected(m_duplicateGroups);
    }
    setTrashPlan(FileTrashPlan{.id = QUuid::createUuid(),
                               .items = std::move(lines),
                               .context = context,
                               .copyGroups = std::move(copyGroups)});
}

std::optional<FileTrashPlan> LargeFilesViewModel::takeTrashPlan()
{
    // Copied out before the reset, which overwrites m_trashPlan. A second call returns nullopt
    // until a new plan is set.
    std::optional<FileTrashPlan> plan = m_trashPlan;
    setTrashPlan(std::nullopt);
    return plan;
}

void LargeFilesViewModel::setTrashPlan(const std::optional<FileTrashPlan> &plan)
{
    m_trashPlan = plan;
    emit trashPlanChanged();
}

QVariant LargeFilesViewModel::trashPlanForQml() const
{
    return m_trashPlan ? QVariant::fromValue(FileTrashPlanGadget(*m_trashPlan)) : QVariant();
}

// Returns nullopt when another move is already running. The plan is taken by value, so it lives in
// the coroutine across the wait.
QCoro::Task<std::optional<TrashOperationResult>>
LargeFilesViewModel::moveReviewedItemsToTrash(FileTrashPlan plan)
{
    if (m_isMovingToTrash) {
        co_return std::nullopt;
    }
    // Turns null if the view model is destroyed during the wait, so it is checked before any
    // member is touched again.
    const QPointer<LargeFilesViewModel> self(this);
    // A quit of the application waits for the move.
    const MovesInProgress::Token move = m_moves.begin();
    setIsMovingToTrash(true);
    TrashOperationResult result = co_await m_seams.moveToTrash(plan.operations());
    // The files have been dealt with even if the view model is gone, so the caller still gets the
    // result.
    if (!self) {
        co_return result;
    }
    reconcileTrashedURLs(result.trashedURLs);
    if (!result.trashedURLs.isEmpty()) {
        emit itemsMovedToTrash(result.trashedURLs);
    }
    const QString moved = QString::number(result.trashedURLs.size());
    // Only the first reason is shown: three moved and two failed reads "Moved 3 item(s), 2 failed:
    // " and that reason.
    if (!result.failures.isEmpty()) {
        setStatusBanner(QStringLiteral("Moved ") + moved + QStringLiteral(" item(s), ") +
                            QString::number(result.failures.size()) + QStringLiteral(" failed: ") +
                            result.failures.first().reason,
                        true);
    } else {
        setStatusBanner(QStringLiteral("Moved ") + moved + QStringLiteral(" item(s) to Trash (") +
                            ByteFormatting::string(result.freedBytes) + QStringLiteral(")."),
                        false);
    }
    // Cleared last, so slots called directly by the signals above still find the move running.
    setIsMovingToTrash(false);
    co_return result;
}

void LargeFilesViewModel::startMoveReviewedItemsToTrash(const QVariant &plan,
                                                        const QStringList &excludedPaths)
{
    if (plan.canConvert<FileTrashPlanGadget>()) {
        // The task is not awaited; a QCoro task starts at once and runs on after its object is
        // dropped. A variant holding no plan is ignored.
        moveReviewedItemsToTrash(plan.value<FileTrashPlanGadget>().record().excluding(excludedPaths));
    }
}

void LargeFilesViewModel::setIsMovingToTrash(bool isMoving)
{
    assign(m_isMovingToTrash, isMoving, &LargeFilesViewModel::isMovingToTrashChanged);
}

void LargeFilesViewModel::reconcileTrashedURLs(const QStringList &locations)
{
    if (locations.isEmpty()) {
        return;
    }
    ++m_removalRevision; // a scan running now scans again
    const MovedLocations moved(locations);
    QList<StaleFileItem> staleFiles = moved.remaining(m_staleFiles);
    QList<SystemDataItem> systemDataItems = moved.remaining(m_systemDataItems);
    QList<DuplicateFileGroup> duplicateGroups = moved.remaining(m_duplicateGroups);
    // Compared before the setters below replace the members, since afterwards there would be no
    // old lists to compare with.
    const ListsTaken taken{.staleFiles = staleFiles != m_staleFiles,
                           .duplicates = duplicateGroups != m_duplicateGroups,
                           .systemData = systemDataItems != m_systemDataItems};
    if (taken.any()) {
        for (const QString &location : locations) {
            // The flags cover the whole batch: if one call moves a stale file and a duplicate
            // copy, both locations are recorded with both lists. An earlier record of the same
            // location is merged, not replaced.
            m_listsTaken[PathForms::standardized(location)] |= taken;
        }
    }
    setStaleFiles(std::move(staleFiles));
    setSystemDataItems(std::move(systemDataItems));
    setDuplicateGroups(std::move(duplicateGroups));
}

QCoro::Task<> LargeFilesViewModel::scanListsThatLost(const QStringList &locations)
{
    ListsTaken lost;
    for (const QString &location : locations) {
        // take() removes the record, so a second call for the same location adds nothing. The key
        // is standardized as it was when stored.
        lost |= m_listsTaken.take(PathForms::standardized(location));
    }
    if (lost.staleFiles && lost.duplicates && lost.systemData) {
        co_await scanAll();
        co_return;
    }
    // Started together, each on its own.
    std::vector<QCoro::Task<>> scans;
    if (lost.staleFiles) {
        scans.push_back(scanStaleFiles());
    }
    if (lost.duplicates) {
        scans.push_back(scanDuplicates());
    }
    if (lost.systemData) {
        scans.push_back(scanSystemData());
    }
    for (QCoro::Task<> &scan : scans) {
        co_await scan;
    }
}

void LargeFilesViewModel::addCustomFolder(const QUrl &folder)
{
    const QString path = folder.isLocalFile() ? folder.toLocalFile() : QString();
    // A URL that is not a local file ends here too, leaving the list and any earlier error
    // unchanged.
    if (path.isEmpty()) {
        return;
    }
    const PathValidationResult verdict = m_folderGuard.canAddAsCustomScanRoot(path);
    if (!verdict.isAllowed()) {
        setCustomFolderError(verdict.blockedSentence());
        return;
    }
    setCustomFolderError(std::nullopt);
    const QString standardized = PathForms::standardized(path);
    // Both sides are standardized, so another spelling of a listed folder is not added twice. The
    // list itself keeps the path as given.
    if (std::any_of(m_customFolders.cbegin(), m_customFolders.cend(), [&standardized](const QString &listed) {
            return PathForms::standardized(listed) == standardized;
        })) {
        return;
    }
    m_customFolders.append(path);
    emit customFoldersChanged();
    scanAll(); // runs on its own
}

void LargeFilesViewModel::removeCustomFolder(const QString &folder)
{
    // Matches the exact stored text, unlike the check when adding, so the caller must pass an
    // entry as listed.
    if (m_customFolders.removeAll(folder) > 0) {
        emit customFoldersChanged();
    }
    scanAll(); // runs on its own
}

} // namespace tovrel
