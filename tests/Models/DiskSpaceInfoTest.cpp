#include "Models/DiskSpaceInfo.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

TEST(DiskSpaceInfoTest, IsLowForSwapBelowEitherFreeSpaceThreshold)
{
    constexpr qint64 total = 500'000'000'000;
    struct Case
    {
        qint64 total;
        qint64 strictlyFree;
        qint64 availableImportant;
        bool low;
    };
    const Case cases[] = {
        {0, 0, 0, false}, // unknown volume
        {total, 19'999'999'999, 100'000'000'000, true},
        {total, 20'000'000'000, 25'000'000'000, false},
        {total, 100'000'000'000, 24'999'999'999, true},
        {total, 100'000'000'000, 100'000'000'000, false},
    };
    for (const Case &c : cases) {
        const DiskSpaceInfo disk{.totalBytes = c.total,
                                 .availableImportantBytes = c.availableImportant,
                                 .strictlyFreeBytes = c.strictlyFree};
        EXPECT_EQ(disk.isLowForSwap(), c.low)
            << c.total << " " << c.strictlyFree << " " << c.availableImportant;
    }
}

} // namespace
} // namespace tovrel
