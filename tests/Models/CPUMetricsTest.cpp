#include "Models/CPUMetrics.h"

#include <gtest/gtest.h>

#include <limits>

namespace tovrel {
namespace {

TEST(CPUMetricsTest, TotalActiveShareStaysWithinZeroAndHundred)
{
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double user;
        double system;
        double total;
    };
    const Case cases[] = {
        {80, 40, 100}, {0, 0, 0}, {12.5, 7.25, 19.75}, {-5, 2, 0}, {notANumber, 10, 0},
    };
    for (const Case &c : cases) {
        const CPUMetrics metrics{.userPercent = c.user, .systemPercent = c.system};
        EXPECT_DOUBLE_EQ(metrics.totalActivePercent(), c.total) << c.user << " + " << c.system;
    }
}

TEST(CPUMetricsTest, AProcessorWithoutSampleIsIdle)
{
    const CPUMetrics &empty = CPUMetrics::empty();
    EXPECT_DOUBLE_EQ(empty.idlePercent, 100.0);
    EXPECT_DOUBLE_EQ(empty.totalActivePercent(), 0.0);
    EXPECT_GE(empty.coreCount, 1);
    EXPECT_DOUBLE_EQ(empty.loadAverage1m, 0.0);
}

} // namespace
} // namespace tovrel
