#include "Platform/MachOArchitectureReader.h"

#include "Platform/RegularFileOpen.h"
#include "support/AccessTimes.h"
#include "support/MachOSample.h"
#include "support/TemporaryHome.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

namespace tovrel {
namespace {

using test::MachOSample::ByteOrder;
using namespace MachOArchitectureReader;

constexpr qint32 cpuTypeI386 = 7;
constexpr qint32 cpuTypePowerPC = 18;

QList<qint32> parse(const QByteArray &bytes)
{
    return architecturesInHeader(bytes, bytes.size());
}

// Overwrites four bytes at `offset` with a big-endian value.
QByteArray patched32(QByteArray bytes, int offset, quint32 value)
{
    for (int index = 0; index < 4; ++index)
        bytes[offset + index] = static_cast<char>((value >> (24 - 8 * index)) & 0xFF);
    return bytes;
}

TEST(MachOArchitectureReaderTest, ListsTheProcessorTypesOfGoodHeadersInEitherByteOrder)
{
    struct Case
    {
        const char *label;
        QByteArray bytes;
        QList<qint32> expected;
    };
    const QList<Case> cases{
        {"thin 64-bit little-endian",
         test::MachOSample::thin(cpuTypeX86_64, true, ByteOrder::little),
         {cpuTypeX86_64}},
        {"thin 64-bit big-endian",
         test::MachOSample::thin(cpuTypeArm64, true, ByteOrder::big),
         {cpuTypeArm64}},
        {"thin 32-bit little-endian",
         test::MachOSample::thin(cpuTypeI386, false, ByteOrder::little),
         {cpuTypeI386}},
        {"thin 32-bit big-endian",
         test::MachOSample::thin(cpuTypePowerPC, false, ByteOrder::big),
         {cpuTypePowerPC}},
        {"fat big-endian",
         test::MachOSample::fat({cpuTypeX86_64, cpuTypeArm64}, false, ByteOrder::big),
         {cpuTypeX86_64, cpuTypeArm64}},
        {"fat little-endian",
         test::MachOSample::fat({cpuTypeArm64, cpuTypeX86_64}, false, ByteOrder::little),
         {cpuTypeArm64, cpuTypeX86_64}},
        {"fat 64-bit big-endian",
         test::MachOSample::fat({cpuTypeX86_64, cpuTypeArm64, cpuTypeI386}, true, ByteOrder::big),
         {cpuTypeX86_64, cpuTypeArm64, cpuTypeI386}},
        {"fat 64-bit little-endian",
         test::MachOSample::fat({cpuTypeArm64}, true, ByteOrder::little),
         {cpuTypeArm64}},
    };
    for (const Case &testCase : cases)
        EXPECT_EQ(parse(testCase.bytes), testCase.expected) << testCase.label;
}

TEST(MachOArchitectureReaderTest, DamagedOrForeignBytesListNothing)
{
    const QByteArray fat = test::MachOSample::fat({cpuTypeX86_64, cpuTypeArm64});
    const QByteArray fatWide = test::MachOSample::fat({cpuTypeX86_64, cpuTypeArm64}, true);
    // In the 32-bit table the first entry's offset is at byte 16 and its size at 20; in the 64-bit
    // table they are 8-byte values at 16 and 24.
    QByteArray wideOverflow = patched32(patched32(fatWide, 24, 0xFFFFFFFF), 28, 0xFFFFFFF0);

    struct Case
    {
        const char *label;
        QByteArray bytes;
    };
    const QList<Case> cases{
        {"empty", {}},
        {"shorter than a magic number", QByteArray("\xCF\xFA\xED", 3)},
        {"an ELF executable", QByteArray("\x7F"
                                         "ELF\x02\x01\x01\x00",
                                         8) +
                                  QByteArray(56, '\0')},
        {"a script", QByteArray("#!/bin/sh\nexit 0\n")},
        {"thin header cut short", test::MachOSample::thin(cpuTypeArm64).left(20)},
        {"fat header without its count", fat.left(6)},
        {"fat table cut short", fat.left(8 + 20 + 10)},
        {"fat with no entries", patched32(fat, 4, 0)},
        {"fat claiming four billion entries", patched32(fat, 4, 0xFFFFFFFF)},
        {"fat claiming more entries than the header prefix holds", patched32(fat, 4, 300)},
        {"fat slice beyond the end of the file", patched32(fat, 16, 0x00100000)},
        {"fat slice overlapping its own table", patched32(fat, 16, 0)},
        {"fat slice longer than the file", patched32(fat, 20, 0x7FFFFFFF)},
        {"64-bit fat slice whose end wraps around", wideOverflow},
    };
    for (const Case &testCase : cases)
        EXPECT_TRUE(parse(testCase.bytes).isEmpty()) << testCase.label;
}

TEST(MachOArchitectureReaderTest, ATableBeyondTheHeaderPrefixIsRefusedEvenInALargeFile)
{
    // 250 entries need 5008 bytes of table, more than is ever read from the file.
    QByteArray bytes = test::MachOSample::fat(QList<qint32>(250, cpuTypeArm64));
    ASSERT_GT(bytes.size(), headerPrefixLimit);
    EXPECT_TRUE(
        architecturesInHeader(QByteArrayView(bytes).first(headerPrefixLimit), bytes.size()).isEmpty());
}

TEST(MachOFileTest, ReadsAnOpenedFileWithoutChangingItsAccessDate)
{
    const test::TemporaryHome home;
    if (!test::plainReadsMoveAccessTimes(home.path()))
        GTEST_SKIP() << test::accessTimesStandStill;
    const QString path = home.filePath("Viewer");
    QByteArray bytes = test::MachOSample::fat({cpuTypeX86_64, cpuTypeArm64});
    bytes.append(64 * 1024, '\0'); // a body far beyond the header prefix
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // An access date older than the modification date is one relatime would update on a plain read.
    const timespec times[2] = {{1'000'000'000, 0}, {1'500'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);

    const FileDescriptor file = openRegularFile(AT_FDCWD, QFile::encodeName(path).constData(), false);
    ASSERT_TRUE(file.isValid());
    EXPECT_EQ(architecturesOfOpenFile(file.get()), (QList<qint32>{cpuTypeX86_64, cpuTypeArm64}));

    struct stat status = {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_atim.tv_sec, 1'000'000'000);
}

} // namespace
} // namespace tovrel
