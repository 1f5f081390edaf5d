#pragma once

#include <QDateTime>

#include <optional>

namespace tovrel {

// The staleness rule's verdict for one file.
struct StaleFileEvaluation
{
    std::optional<QDateTime> effectiveLastAccessDate; // none when the file has no usable date
    bool isStale = false;                             // the effective date lies on or before the cut-off
    bool matchesSizeAndAge = false;                   // stale, and at least the minimum size

    bool operator==(const StaleFileEvaluation &) const = default;
};

} // namespace tovrel
