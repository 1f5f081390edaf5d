#include "Models/MemoryMetrics.h"

#include <gtest/gtest.h>

#include <limits>

namespace tovrel {
namespace {

TEST(MemoryMetricsTest, UsedMemoryLeavesOutCachedFilesAndFreeMemory)
{
    const MemoryMetrics memory{.physicalTotalBytes = 16'000,
                               .appMemoryBytes = 5'000,
                               .wiredBytes = 2'000,
                               .compressedBytes = 1'000,
                               .cachedFilesBytes = 4'000,
                               .freeBytes = 4'000};
    EXPECT_EQ(memory.usedBytes(), 8'000u);
    EXPECT_DOUBLE_EQ(memory.usedFraction(), 0.5);
}

TEST(MemoryMetricsTest, UsedFractionStaysWithinZeroAndOne)
{
    const MemoryMetrics unknownTotal{.physicalTotalBytes = 0, .appMemoryBytes = 5'000};
    EXPECT_DOUBLE_EQ(unknownTotal.usedFraction(), 0.0);

    const MemoryMetrics overTotal{.physicalTotalBytes = 1'000, .appMemoryBytes = 900, .wiredBytes = 300};
    EXPECT_DOUBLE_EQ(overTotal.usedFraction(), 1.0);

    const quint64 largest = std::numeric_limits<quint64>::max();
    const MemoryMetrics overflowing{
        .physicalTotalBytes = largest, .appMemoryBytes = largest, .wiredBytes = 1};
    EXPECT_EQ(overflowing.usedBytes(), largest);
}

} // namespace
} // namespace tovrel
