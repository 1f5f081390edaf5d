/*
 * Turns scan results into the lines of a removal plan, and a plan into the items to move. The
 * plannedLines() overloads build one line per item through line() and order them with
 * largestFirst(), while copyGroupsOfSelected() records the duplicate groups beside them. Lines the
 * user rejects are dropped by excluding(), and operations() then works out from the remaining
 * lines which copies stay behind. It counts each line still present as moving, so exclusions have
 * to come first.
 */
#include "ViewModels/FileTrashPlan.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace tovrel {

namespace {

PlannedTrashPreviewItem line(const QString &displayName, const QString &path, qint64 sizeBytes,
                             const QString &category,
                             const std::optional<FileIdentity> &identity = std::nullopt)
{
    // The id is new on each call, so planning a file twice gives two different ids; operations()
    // and excluding() match lines by path instead.
    return {.id = QUuid::createUuid(),
            .displayName = displayName,
            .path = path,
            .sizeBytes = sizeBytes,
            .category = category,
            .identity = identity};
}

QList<PlannedTrashPreviewItem> largestFirst(QList<PlannedTrashPreviewItem> lines)
{
    std::stable_sort(lines.begin(), lines.end(),
                     [](const PlannedTrashPreviewItem &left, const PlannedTrashPreviewItem &right) {
                         return left.sizeBytes > right.sizeBytes;
                     });
    return lines;
}

} // namespace

QList<TrashOperationItem> FileTrashPlan::operations() const
{
    QSet<QString> moving;
    for (const PlannedTrashPreviewItem &item : items)
        moving.insert(item.path);
    // The copies of each line's group that no line takes.
    QHash<QString, QList<OfferedFile>> staying;
    for (const QList<OfferedFile> &group : copyGroups) {
        // For a group A, B, C with lines for A and B, `left` shrinks to C, and both A and B are
        // mapped to it. With lines for all three it ends up empty.
        QList<OfferedFile> left = group;
        left.removeIf([&moving](const OfferedFile &copy) { return moving.contains(copy.path); });
        for (const OfferedFile &copy : group) {
            if (moving.contains(copy.path))
                staying.insert(copy.path, left);
        }
    }

    QList<TrashOperationItem> operations;
    operations.reserve(items.size());
    for (const PlannedTrashPreviewItem &item : items) {
        TrashOperationItem operation(item.path, item.sizeBytes, context);
        operation.offeredIdentity = item.identity;
        // A path that is in no group yields an empty list, the same as a copy whose group is taken
        // whole.
        operation.keptCopies = staying.value(item.path);
        operations.append(std::move(operation));
    }
    return operations;
}

FileTrashPlan FileTrashPlan::excluding(const QStringList &paths) const
{
    const QSet<QString> excluded(paths.cbegin(), paths.cend());
    // The groups are carried over unfiltered, because a copy whose line is dropped here now stays:
    // with A and B planned from a group of two, excluding B makes B the kept copy of A.
    FileTrashPlan kept{.id = QUuid::createUuid(), .items = {}, .context = context, .copyGroups = copyGroups};
    std::copy_if(items.cbegin(), items.cend(), std::back_inserter(kept.items),
                 [&excluded](const PlannedTrashPreviewItem &item) { return !excluded.contains(item.path); });
    return kept;
}

QList<PlannedTrashPreviewItem> plannedLines(const QList<StaleFileItem> &files, const QDateTime &now)
{
    QList<PlannedTrashPreviewItem> lines;
    for (const StaleFileItem &file : files) {
        lines.append(
            line(file.name().toString(), file.url, file.sizeBytes,
                 QStringLiteral("Stale File (") + QString::number(file.daysStale(now)) + QStringLiteral("d)"),
                 file.identity));
    }
    return largestFirst(std::move(lines));
}

QList<PlannedTrashPreviewItem> plannedLines(const QList<DuplicateFileCopy> &copies)
{
    QList<PlannedTrashPreviewItem> lines;
    // Selection is not checked here: each copy passed in becomes a line, even a suggested
    // original.
    for (const DuplicateFileCopy &copy : copies) {
        lines.append(line(copy.name, copy.url, copy.sizeBytes,
                          copy.isSuggestedOriginal ? QStringLiteral("Original Copy")
                                                   : QStringLiteral("Exact Duplicate"),
                          copy.identity));
    }
    return largestFirst(std::move(lines));
}

QList<PlannedTrashPreviewItem> plannedLines(const QList<SystemDataItem> &items)
{
    QList<PlannedTrashPreviewItem> lines;
    for (const SystemDataItem &item : items) {
        lines.append(
            line(item.displayName, item.url, item.sizeBytes, rawValue(item.category), item.identity));
    }
    return largestFirst(std::move(lines));
}

QList<QList<OfferedFile>> copyGroupsOfSelected(const QList<DuplicateFileGroup> &groups)
{
    QList<QList<OfferedFile>> copyGroups;
    for (const DuplicateFileGroup &group : groups) {
        // A group without a selected copy is skipped, and so is an empty one, for which none_of is
        // true.
        if (std::none_of(group.copies.cbegin(), group.copies.cend(),
                         [](const DuplicateFileCopy &copy) { return copy.isSelected; }))
            continue;
        // Unselected copies are taken too, since they are the ones operations() finds staying.
        QList<OfferedFile> copies;
        for (const DuplicateFileCopy &copy : group.copies)
            copies.append({.path = copy.url, .identity = copy.identity});
        copyGroups.append(std::move(copies));
    }
    return copyGroups;
}

} // namespace tovrel
