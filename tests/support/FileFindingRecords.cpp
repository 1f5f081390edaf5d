#include "support/FileFindingRecords.h"

#include "Models/PathComponents.h"

namespace tovrel::test {

StaleFileItem oldFile(const QString &path, qint64 sizeBytes, const QDateTime &lastAccess)
{
    return StaleFileItem(path, sizeBytes, lastAccess, false);
}

DuplicateFileGroup duplicateGroup(const QString &digest, qint64 sizeBytes, const QStringList &paths)
{
    DuplicateFileGroup group{.id = digest, .sha256 = digest, .fileSizeBytes = sizeBytes, .copies = {}};
    for (const QString &path : paths) {
        group.copies.append({.id = path,
                             .url = path,
                             .name = lastPathComponent(path),
                             .parentDirectoryName = deletingLastPathComponent(path),
                             .sizeBytes = sizeBytes,
                             .modifiedDate = std::nullopt,
                             .isSuggestedOriginal = group.copies.isEmpty(),
                             .isSelected = false});
    }
    return group;
}

SystemDataItem systemDataItem(SystemDataCategory category, const QString &path, qint64 sizeBytes)
{
    return SystemDataItem(category, path, lastPathComponent(path), sizeBytes, std::nullopt, false);
}

} // namespace tovrel::test
