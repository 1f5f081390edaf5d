#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace tovrel {

// Complete calendar days from `from` to `to` in local time, as a wall calendar counts them: 23 hours
// is 0 days, and noon to noon across a daylight-saving change is 1 day. 0 when `to` is not after
// `from` or either date is invalid. `from` is n days from `to` or more exactly when it is not after
// lastLocalMomentAt(the date n days before `to`'s, `to`'s time of day), so a cut-off made that way
// lists the same files the count labels.
qint64 wholeDaysBetween(const QDateTime &from, const QDateTime &to);

// The last moment at which the local clock reads `date` at `time` or earlier. Where the clock is put back
// and reads that time twice, the second time; where it skips that time, the moment before it jumps.
// Invalid when the date or the time is.
QDateTime lastLocalMomentAt(QDate date, QTime time);

} // namespace tovrel
