#include "Models/StaleFileItem.h"

#include "Models/DayCount.h"
#include "Models/PathComponents.h"

namespace tovrel {

StaleFileItem::StaleFileItem(const QString &url, qint64 sizeBytes, const QDateTime &effectiveLastAccessDate,
                             bool isSelected)
    : id(url), url(url), sizeBytes(sizeBytes), effectiveLastAccessDate(effectiveLastAccessDate),
      isSelected(isSelected)
{}

QStringView StaleFileItem::name() const
{
    return lastPathComponent(QStringView(url));
}

QStringView StaleFileItem::parentDirectoryName() const
{
    return deletingLastPathComponent(QStringView(url));
}

qint64 StaleFileItem::daysStale(const QDateTime &relativeTo) const
{
    return wholeDaysBetween(effectiveLastAccessDate, relativeTo);
}

size_t qHash(const StaleFileItem &item, size_t seed)
{
    return qHashMulti(seed, item.id, item.url, item.sizeBytes, item.effectiveLastAccessDate, item.isSelected);
}

} // namespace tovrel
