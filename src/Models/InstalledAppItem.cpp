#include "Models/InstalledAppItem.h"

#include "Models/DayCount.h"

namespace tovrel {

namespace {

std::optional<qint64> daysSince(const std::optional<QDateTime> &date, const QDateTime &relativeTo)
{
    if (!date) {
        return std::nullopt;
    }
    return wholeDaysBetween(*date, relativeTo);
}

} // namespace

std::optional<qint64> InstalledAppItem::daysSinceLastUsed(const QDateTime &relativeTo) const
{
    return daysSince(lastUsedDate, relativeTo);
}

std::optional<qint64> InstalledAppItem::daysSinceInstalled(const QDateTime &relativeTo) const
{
    return daysSince(addedOrModifiedDate, relativeTo);
}

std::optional<qint64> InstalledAppItem::idleDays(const QDateTime &relativeTo) const
{
    return lastUsedDate ? daysSinceLastUsed(relativeTo) : daysSinceInstalled(relativeTo);
}

bool InstalledAppItem::isUnused90Days(const QDateTime &relativeTo) const
{
    const std::optional<qint64> days = daysSinceLastUsed(relativeTo);
    return days && *days > 89;
}

bool InstalledAppItem::isUnused10Months(const QDateTime &relativeTo) const
{
    // A fixed 300 days, not ten calendar months.
    const std::optional<qint64> days = idleDays(relativeTo);
    return days && *days > 299;
}

bool InstalledAppItem::isUnusedOrNeverOpened(const QDateTime &relativeTo) const
{
    return neverOpened() || isUnused90Days(relativeTo);
}

size_t qHash(const InstalledAppItem &item, size_t seed)
{
    return qHashMulti(seed, item.id, item.url, item.name, item.alternateNames, item.bundleIdentifier,
                      item.version, item.architecture, item.sizeBytes,
                      item.lastUsedDate.value_or(QDateTime()), item.lastUsedSource,
                      item.addedOrModifiedDate.value_or(QDateTime()), item.isProtectedSystemApp,
                      item.isCurrentlyRunning, item.likelyTrialReason.value_or(QString()));
}

} // namespace tovrel
