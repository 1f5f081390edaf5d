#include "Models/DayCount.h"

namespace tovrel {

qint64 wholeDaysBetween(const QDateTime &from, const QDateTime &to)
{
    if (!from.isValid() || !to.isValid() || to <= from) {
        return 0;
    }
    const QDateTime localFrom = from.toLocalTime();
    const QDateTime localTo = to.toLocalTime();
    qint64 days = localFrom.date().daysTo(localTo.date());
    // The last day is complete only once the clock has come round to the starting time again.
    if (days > 0 && localTo.time() < localFrom.time()) {
        --days;
    }
    return days;
}

} // namespace tovrel
