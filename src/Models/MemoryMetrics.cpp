#include "Models/MemoryMetrics.h"

#include <QtNumeric>

#include <limits>

namespace tovrel {

quint64 MemoryMetrics::usedBytes() const
{
    quint64 sum = 0;
    if (qAddOverflow(appMemoryBytes, wiredBytes, &sum) || qAddOverflow(sum, compressedBytes, &sum)) {
        return std::numeric_limits<quint64>::max();
    }
    return sum;
}

double MemoryMetrics::usedFraction() const
{
    if (physicalTotalBytes == 0) {
        return 0.0;
    }
    const double fraction = static_cast<double>(usedBytes()) / static_cast<double>(physicalTotalBytes);
    return fraction > 1.0 ? 1.0 : fraction;
}

} // namespace tovrel
