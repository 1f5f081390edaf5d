#pragma once

#include <QtGlobal>

namespace tovrel {

// Processor load as percentages of all processors together, with the load averages.
struct CPUMetrics
{
    double userPercent = 0.0;
    double systemPercent = 0.0;
    double idlePercent = 0.0;
    qint64 coreCount = 0; // active processors
    double loadAverage1m = 0.0;
    double loadAverage5m = 0.0;
    double loadAverage15m = 0.0;

    // A processor with no sample yet: fully idle, with this machine's active processor count.
    static const CPUMetrics &empty();

    // User plus system share, kept within 0 to 100.
    double totalActivePercent() const;
};

} // namespace tovrel
