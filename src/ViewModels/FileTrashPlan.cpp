#include "ViewModels/FileTrashPlan.h"

#include <QSet>

#include <algorithm>

namespace tovrel {

namespace {

PlannedTrashPreviewItem line(const QString &displayName, const QString &path, qint64 sizeBytes,
                             const QString &category,
                             const std::optional<FileIdentity> &identity = std::nullopt)
{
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
    QList<TrashOperationItem> operations;
    operations.reserve(items.size());
    for (const PlannedTrashPreviewItem &item : items) {
        TrashOperationItem operation(item.path, item.sizeBytes, context);
        operation.offeredIdentity = item.identity;
        operations.append(std::move(operation));
    }
    return operations;
}

FileTrashPlan FileTrashPlan::excluding(const QStringList &paths) const
{
    const QSet<QString> excluded(paths.cbegin(), paths.cend());
    FileTrashPlan kept{.id = QUuid::createUuid(), .items = {}, .context = context};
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
        lines.append(line(item.displayName, item.url, item.sizeBytes, rawValue(item.category)));
    }
    return largestFirst(std::move(lines));
}

} // namespace tovrel
