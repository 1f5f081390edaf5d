#include "Models/DayCount.h"

#include <QTimeZone>

#include <optional>

namespace tovrel {

namespace {

constexpr qint64 millisecondsPerDay = 86'400'000;

int localOffsetAt(qint64 moment)
{
    return QDateTime::fromMSecsSinceEpoch(moment, Qt::LocalTime).offsetFromUtc();
}

// The moment of lastLocalMomentAt, in milliseconds since the epoch.
std::optional<qint64> lastMomentReading(QDate date, QTime time)
{
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    const qint64 reading = QDateTime(date, time, QTimeZone::utc()).toMSecsSinceEpoch();
    // The clock reads `reading` at every moment `reading - offset` whose own offset is that offset; a day
    // either side gives the offsets in force before and after any change near it.
    const int before = localOffsetAt(reading - millisecondsPerDay);
    const int after = localOffsetAt(reading + millisecondsPerDay);
    std::optional<qint64> latest;
    for (const int offset : {before, after}) {
        const qint64 moment = reading - qint64(offset) * 1000;
        if (localOffsetAt(moment) == offset && (!latest || moment > *latest)) {
            latest = moment;
        }
    }
    if (latest || after <= before) {
        return latest;
    }
    // The clock skips the reading: find the last moment before it jumps, when the old offset still holds.
    qint64 early = reading - qint64(after) * 1000;
    qint64 late = reading - qint64(before) * 1000;
    if (localOffsetAt(early) != before) {
        return std::nullopt;
    }
    while (late - early > 1) {
        const qint64 middle = early + (late - early) / 2;
        (localOffsetAt(middle) == before ? early : late) = middle;
    }
    return early;
}

} // namespace

qint64 wholeDaysBetween(const QDateTime &from, const QDateTime &to)
{
    if (!from.isValid() || !to.isValid() || to <= from) {
        return 0;
    }
    const QDateTime localFrom = from.toLocalTime();
    const QDateTime localTo = to.toLocalTime();
    qint64 days = localFrom.date().daysTo(localTo.date());
    // The last day is complete once the clock has come round to the starting time again. A clock put back
    // later that day may read `to`'s time of day again after `from`, which then still counts.
    if (days > 0 && localTo.time() < localFrom.time()) {
        const std::optional<qint64> last = lastMomentReading(localFrom.date(), localTo.time());
        if (!last || from.toMSecsSinceEpoch() > *last) {
            --days;
        }
    }
    return days;
}

QDateTime lastLocalMomentAt(QDate date, QTime time)
{
    const std::optional<qint64> moment = lastMomentReading(date, time);
    return moment ? QDateTime::fromMSecsSinceEpoch(*moment, Qt::LocalTime) : QDateTime(date, time);
}

} // namespace tovrel
