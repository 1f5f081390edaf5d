#include "Models/DuplicateFileGroup.h"

#include <gtest/gtest.h>

#include <limits>

namespace tovrel {
namespace {

DuplicateFileGroup group(qint64 fileSize, int copyCount)
{
    DuplicateFileGroup result{
        .id = QStringLiteral("ab12"), .sha256 = QStringLiteral("ab12"), .fileSizeBytes = fileSize};
    for (int index = 0; index < copyCount; ++index) {
        const QString url = QStringLiteral("/Users/a/copy-%1").arg(index);
        result.copies.append(DuplicateFileCopy{.id = url,
                                               .url = url,
                                               .sizeBytes = fileSize,
                                               .isSuggestedOriginal = index == 0,
                                               .isSelected = index != 0});
    }
    return result;
}

TEST(DuplicateFileGroupTest, FreesEveryCopyButOne)
{
    const std::tuple<qint64, int, qint64> cases[] = {
        {100, 0, 0},
        {100, 1, 0},
        {100, 2, 100},
        {100, 3, 200},
        {std::numeric_limits<qint64>::max() / 2, 4, std::numeric_limits<qint64>::max()},
    };
    for (const auto &[size, copies, reclaimable] : cases) {
        EXPECT_EQ(group(size, copies).reclaimableBytes(), reclaimable) << size << " x " << copies;
    }
}

} // namespace
} // namespace tovrel
