#include "Services/Files/StaleFileDateEvaluator.h"

#include "Models/DayCount.h"

#include <QTimeZone>

#include <algorithm>
#include <limits>

namespace tovrel::StaleFileDateEvaluator {

namespace {

// Well inside the ±292 million years a QDateTime holds; beyond it the calendar arithmetic wraps around
// instead of failing, so such thresholds take the fallback.
constexpr qint64 largestCalendarDays = qint64(200'000'000) * 366;

QDateTime secondsBefore(const QDateTime &referenceDate, qint64 days)
{
    const double milliseconds = double(referenceDate.toMSecsSinceEpoch()) - double(days) * 86'400.0 * 1000.0;
    const double earliest = double(std::numeric_limits<qint64>::min());
    const qint64 clamped =
        milliseconds <= earliest ? std::numeric_limits<qint64>::min() : qint64(milliseconds);
    return QDateTime::fromMSecsSinceEpoch(clamped, QTimeZone::utc());
}

} // namespace

QDateTime cutoffDate(qint64 staleDaysThreshold, const QDateTime &referenceDate)
{
    const qint64 days = std::max<qint64>(staleDaysThreshold, 1);
    if (days <= largestCalendarDays) {
        // The moment the day count of a file reaches the threshold, also on a day the clock changes.
        const QDateTime reference = referenceDate.toLocalTime();
        const QDateTime cutoff = lastLocalMomentAt(reference.date().addDays(-days), reference.time());
        if (cutoff.isValid())
            return cutoff;
    }
    return secondsBefore(referenceDate, days);
}

std::optional<QDateTime> effectiveLastAccessDate(const std::optional<QDateTime> &lastUsedDate,
                                                 const std::optional<QDateTime> &contentAccessDate,
                                                 const std::optional<QDateTime> &modificationDate,
                                                 const std::optional<QDateTime> &creationDate)
{
    std::optional<QDateTime> latest;
    for (const auto *date : {&lastUsedDate, &contentAccessDate, &modificationDate}) {
        if (*date && (!latest || **date > *latest))
            latest = **date;
    }
    return latest ? latest : creationDate;
}

StaleFileEvaluation evaluate(qint64 fileSizeBytes, qint64 minSizeBytes,
                             const std::optional<QDateTime> &lastUsedDate,
                             const std::optional<QDateTime> &contentAccessDate,
                             const std::optional<QDateTime> &modificationDate,
                             const std::optional<QDateTime> &creationDate, qint64 staleDaysThreshold,
                             const QDateTime &referenceDate)
{
    return evaluate(fileSizeBytes, minSizeBytes, lastUsedDate, contentAccessDate, modificationDate,
                    creationDate, cutoffDate(staleDaysThreshold, referenceDate));
}

StaleFileEvaluation evaluate(qint64 fileSizeBytes, qint64 minSizeBytes,
                             const std::optional<QDateTime> &lastUsedDate,
                             const std::optional<QDateTime> &contentAccessDate,
                             const std::optional<QDateTime> &modificationDate,
                             const std::optional<QDateTime> &creationDate, const QDateTime &cutoff)
{
    StaleFileEvaluation evaluation;
    evaluation.effectiveLastAccessDate =
        effectiveLastAccessDate(lastUsedDate, contentAccessDate, modificationDate, creationDate);
    if (!evaluation.effectiveLastAccessDate)
        return evaluation;
    evaluation.isStale = *evaluation.effectiveLastAccessDate <= cutoff;
    evaluation.matchesSizeAndAge = evaluation.isStale && fileSizeBytes >= std::max<qint64>(minSizeBytes, 0);
    return evaluation;
}

} // namespace tovrel::StaleFileDateEvaluator
