#pragma once

#include <QDateTime>

namespace tovrel {

// Complete calendar days from `from` to `to` in local time, as a wall calendar counts them: 23 hours
// is 0 days, and noon to noon across a daylight-saving change is 1 day. 0 when `to` is not after
// `from` or either date is invalid.
qint64 wholeDaysBetween(const QDateTime &from, const QDateTime &to);

} // namespace tovrel
