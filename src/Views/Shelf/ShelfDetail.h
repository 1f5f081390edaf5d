#pragma once

#include <QString>

#include <optional>

namespace tovrel {

// The detail line of an application or old-file tile: its size, then how long it has gone unused
// ("1.2 GB, never", "300 MB, 2 mo"). No day count means it was never used.
QString sizeAndAge(qint64 sizeBytes, std::optional<qint64> daysUnused);

} // namespace tovrel
