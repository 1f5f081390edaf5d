#include "Models/StaleFileItem.h"

#include "Models/DayCount.h"
#include "Models/PathComponents.h"

namespace tovrel {

StaleFileItem::StaleFileItem(const QString &url, qint64 sizeBytes,
                             const std::optional<QDateTime> &lastUsedDate,
                             const std::optional<QDateTime> &contentAccessDate,
                             const std::optional<QDateTime> &modificationDate,
                             const QDateTime &effectiveLastAccessDate, bool isArchiveInstaller,
                             bool isSelected)
    : id(url), url(url), name(lastPathComponent(url)), parentDirectoryName(deletingLastPathComponent(url)),
      sizeBytes(sizeBytes), lastUsedDate(lastUsedDate), contentAccessDate(contentAccessDate),
      modificationDate(modificationDate), effectiveLastAccessDate(effectiveLastAccessDate),
      isArchiveInstaller(isArchiveInstaller), isSelected(isSelected)
{}

qint64 StaleFileItem::daysStale(const QDateTime &relativeTo) const
{
    return wholeDaysBetween(effectiveLastAccessDate, relativeTo);
}

size_t qHash(const StaleFileItem &item, size_t seed)
{
    return qHashMulti(seed, item.id, item.url, item.name, item.parentDirectoryName, item.sizeBytes,
                      item.lastUsedDate.value_or(QDateTime()), item.contentAccessDate.value_or(QDateTime()),
                      item.modificationDate.value_or(QDateTime()), item.effectiveLastAccessDate,
                      item.isArchiveInstaller, item.isSelected);
}

} // namespace tovrel
