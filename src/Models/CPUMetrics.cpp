#include "Models/CPUMetrics.h"

#include <cmath>
#include <thread>

namespace tovrel {

const CPUMetrics &CPUMetrics::empty()
{
    // hardware_concurrency counts the online processors, as the metrics sampler does.
    static const CPUMetrics value{.userPercent = 0.0,
                                  .systemPercent = 0.0,
                                  .idlePercent = 100.0,
                                  .coreCount = static_cast<qint64>(std::thread::hardware_concurrency()),
                                  .loadAverage1m = 0.0,
                                  .loadAverage5m = 0.0,
                                  .loadAverage15m = 0.0};
    return value;
}

double CPUMetrics::totalActivePercent() const
{
    const double total = userPercent + systemPercent;
    if (std::isnan(total) || total < 0.0) {
        return 0.0;
    }
    return total > 100.0 ? 100.0 : total;
}

} // namespace tovrel
