#include "Models/StaleFileItem.h"

#include "Models/DayCount.h"
#include "Models/PathComponents.h"

namespace tovrel {

StaleFileItem::StaleFileItem(const QString &url, qint64 sizeBytes, const QDateTime &effectiveLastAccessDate,
                             bool isSelected)
    : id(url), url(url), name(lastPathComponent(url)), parentDirectoryName(deletingLastPathComponent(url)),
      sizeBytes(sizeBytes), effectiveLastAccessDate(effectiveLastAccessDate), isSelected(isSelected)
{}

qint64 StaleFileItem::daysStale(const QDateTime &relativeTo) const
{
    return wholeDaysBetween(effectiveLastAccessDate, relativeTo);
}

size_t qHash(const StaleFileItem &item, size_t seed)
{
    return qHashMulti(seed, item.id, item.url, item.name, item.parentDirectoryName, item.sizeBytes,
                      item.effectiveLastAccessDate, item.isSelected);
}

} // namespace tovrel
