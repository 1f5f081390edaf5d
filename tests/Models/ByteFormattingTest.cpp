#include "Models/ByteFormatting.h"

#include <gtest/gtest.h>

#include <limits>

namespace tovrel {
namespace {

constexpr qint64 largestSigned = std::numeric_limits<qint64>::max();
constexpr quint64 largestUnsigned = std::numeric_limits<quint64>::max();

TEST(ByteFormattingTest, WritesByteCountsAsThePlatformDoes)
{
    struct Case
    {
        quint64 bytes;
        const char *file;
        const char *memory;
    };
    const Case cases[] = {
        {0, "Zero KB", "Zero KB"},
        {1, "1 byte", "1 byte"},
        {2, "2 bytes", "2 bytes"},
        {999, "999 bytes", "999 bytes"},
        {1000, "1 KB", "1,000 bytes"},
        {1023, "1 KB", "1,023 bytes"},
        {1024, "1 KB", "1 KB"},
        {1499, "1 KB", "1 KB"},
        {12'345, "12 KB", "12 KB"},
        {999'499, "999 KB", "976 KB"},
        {999'500, "1 MB", "976 KB"},     // rounds up to the next unit
        {1'047'552, "1 MB", "1,023 KB"}, // 1023 KiB
        {1'048'575, "1 MB", "1 MB"},     // a hair below 1 MiB rounds up
        {1'500'000, "1.5 MB", "1.4 MB"},
        {1'000'000, "1 MB", "977 KB"},
        {1'049'000, "1 MB", "1 MB"},
        {12'340'000, "12.3 MB", "11.8 MB"},
        {999'960'000, "1 GB", "953.6 MB"},
        {1'000'000'000, "1 GB", "953.7 MB"},
        {1'500'000'000, "1.5 GB", "1.4 GB"},
        {1'234'567'890, "1.23 GB", "1.15 GB"},
        {1'073'741'824, "1.07 GB", "1 GB"},
        {2'000'000'000'000, "2 TB", "1.82 TB"},
        {5'000'000'000'000'000, "5 PB", "4.44 PB"},
        {quint64(largestSigned), "9,223.37 PB", "8,192 PB"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ByteFormatting::string(c.bytes), QString::fromUtf8(c.file)) << c.bytes;
        EXPECT_EQ(ByteFormatting::memory(c.bytes), QString::fromUtf8(c.memory)) << c.bytes;
    }
}

TEST(ByteFormattingTest, KeepsCountsWithinTheSignedRange)
{
    EXPECT_EQ(ByteFormatting::string(qint64(-5)), QStringLiteral("Zero KB"));
    EXPECT_EQ(ByteFormatting::string(std::numeric_limits<qint64>::min()), QStringLiteral("Zero KB"));
    EXPECT_EQ(ByteFormatting::string(qint64(1'500'000)), QStringLiteral("1.5 MB"));
    EXPECT_EQ(ByteFormatting::string(largestUnsigned), ByteFormatting::string(largestSigned));
    EXPECT_EQ(ByteFormatting::memory(largestUnsigned), ByteFormatting::memory(quint64(largestSigned)));
}

} // namespace
} // namespace tovrel
