#pragma once

#include "Services/Files/StaleFileEvaluation.h"

#include <QDateTime>

#include <optional>

namespace tovrel::StaleFileDateEvaluator {

// The reference date less the threshold in calendar days of the local time zone (the last moment the clock
// read that day and time: a file at or before it is as many days old as the threshold, by wholeDaysBetween);
// a threshold below 1 counts as 1.
QDateTime cutoffDate(qint64 staleDaysThreshold, const QDateTime &referenceDate);

// The latest of the Spotlight last-used, content access and modification dates; the creation date only
// when none of those is known.
std::optional<QDateTime> effectiveLastAccessDate(const std::optional<QDateTime> &lastUsedDate,
                                                 const std::optional<QDateTime> &contentAccessDate,
                                                 const std::optional<QDateTime> &modificationDate,
                                                 const std::optional<QDateTime> &creationDate);

StaleFileEvaluation evaluate(qint64 fileSizeBytes, qint64 minSizeBytes,
                             const std::optional<QDateTime> &lastUsedDate,
                             const std::optional<QDateTime> &contentAccessDate,
                             const std::optional<QDateTime> &modificationDate,
                             const std::optional<QDateTime> &creationDate, qint64 staleDaysThreshold,
                             const QDateTime &referenceDate);

// The same against a cut-off date computed once for many files.
StaleFileEvaluation evaluate(qint64 fileSizeBytes, qint64 minSizeBytes,
                             const std::optional<QDateTime> &lastUsedDate,
                             const std::optional<QDateTime> &contentAccessDate,
                             const std::optional<QDateTime> &modificationDate,
                             const std::optional<QDateTime> &creationDate, const QDateTime &cutoff);

} // namespace tovrel::StaleFileDateEvaluator
