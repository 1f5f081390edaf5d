#include "Platform/FileDigest.h"

#include "Platform/DescriptorBudget.h"
#include "Platform/Sha256.h"
#include "support/AccessTimes.h"
#include "support/TemporaryHome.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <xxhash.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tovrel;
using tovrel::test::TemporaryHome;

namespace {

QByteArray patterned(qint64 size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        data[i] = static_cast<char>((i * 31 + i / 4096) % 256);
    return data;
}

QString writeBytes(const TemporaryHome &home, const QString &name, const QByteArray &data)
{
    const QString path = home.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_EQ(file.write(data), data.size());
    return path;
}

// A path as the digests take it.
std::string native(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

FileIdentity identityOf(const QString &path)
{
    struct stat status
    {
    };
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0);
    return {static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino), status.st_size};
}

} // namespace

TEST(FileDigest, DigestsMatchTheContentsWhateverTheChunking)
{
    TemporaryHome home;
    const QByteArray data = patterned(3 * 1'048'576 + 5);
    const QString path = writeBytes(home, "big.bin", data);
    const FileIdentity identity = identityOf(path);

    EXPECT_EQ(FileDigest::xxh3OfPrefix(native(path), identity, 4096), XXH3_64bits(data.constData(), 4096));

    // A reader that hands back a few bytes at a time and is interrupted now and then.
    int calls = 0;
    const FileDigest::ReadFunction shortReads = [&](int descriptor, void *buffer,
                                                    std::size_t length) -> ssize_t {
        if (++calls % 5 == 0) {
            errno = EINTR;
            return -1;
        }
        return ::read(descriptor, buffer, std::min<std::size_t>(length, 7'777));
    };
    EXPECT_EQ(FileDigest::xxh3OfPrefix(native(path), identity, 4096, shortReads),
              XXH3_64bits(data.constData(), 4096));
}

TEST(FileDigest, FileNoLongerThanThePrefixIsHashedWhole)
{
    TemporaryHome home;
    for (const qint64 size : {qint64(3), qint64(65'535), qint64(65'536)}) {
        const QByteArray data = patterned(size);
        const QString path = writeBytes(home, QStringLiteral("f%1").arg(size), data);
        EXPECT_EQ(FileDigest::xxh3OfPrefix(native(path), identityOf(path), 65'536),
                  XXH3_64bits(data.constData(), std::size_t(size)))
            << size;
    }
}

TEST(FileDigest, NoDigestUnlessTheOpenedFileIsTheWalkedOneWithItsWalkedSize)
{
    TemporaryHome home;
    const QByteArray data = patterned(200'000);

    const QString shrunk = writeBytes(home, "shrunk", data);
    const FileIdentity shrunkIdentity = identityOf(shrunk);
    ASSERT_EQ(::truncate(QFile::encodeName(shrunk).constData(), 100'000), 0);

    const QString grown = writeBytes(home, "grown", data.left(1'000));
    const FileIdentity grownIdentity = identityOf(grown);
    writeBytes(home, "grown", data);

    const QString replaced = writeBytes(home, "replaced", data);
    const FileIdentity replacedIdentity = identityOf(replaced);
    const QString other = writeBytes(home, "other", data);
    ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(replaced).constData()), 0);

    const QString target = writeBytes(home, "target", data);
    const QString link = home.makeSymlink("link", target);
    const QString folder = home.makeFolder("folder");

    struct Case
    {
        const char *name;
        QString path;
        FileIdentity walked;
    };
    const Case cases[] = {
        {"shrank after the walk", shrunk, shrunkIdentity},
        {"grew after the walk", grown, grownIdentity},
        {"another file put in its place", replaced, replacedIdentity},
        {"symbolic link, even with its target's identity", link, identityOf(target)},
        {"folder", folder, identityOf(folder)},
        {"missing", home.filePath("missing"), {}},
    };
    // None of them counts as unreadable: each was changed, not refused.
    FileDigest::UnreadableCount unreadable = 0;
    for (const Case &c : cases) {
        EXPECT_EQ(FileDigest::xxh3OfPrefix(native(c.path), c.walked, 4096, {}, &unreadable), std::nullopt)
            << c.name;
    }
    EXPECT_EQ(unreadable, 0);
}

TEST(FileDigest, ReadFailurePartWayGivesNoDigest)
{
    TemporaryHome home;
    const QString path = writeBytes(home, "file", patterned(3 * 1'048'576));
    qint64 delivered = 0;
    const FileDigest::ReadFunction failingLate = [&](int descriptor, void *buffer,
                                                     std::size_t length) -> ssize_t {
        if (delivered >= 32'768) {
            errno = EIO;
            return -1;
        }
        const ssize_t count = ::read(descriptor, buffer, std::min<std::size_t>(length, 7'777));
        delivered += std::max<ssize_t>(count, 0);
        return count;
    };
    EXPECT_EQ(FileDigest::xxh3OfPrefix(native(path), identityOf(path), 65'536, failingLate), std::nullopt);

    FileDigest::UnreadableCount unreadable = 0;
    const FileDigest::ReadFunction failing = [](int, void *, std::size_t) -> ssize_t {
        errno = EIO;
        return -1;
    };
    EXPECT_EQ(FileDigest::xxh3OfPrefix(native(path), identityOf(path), 4096, failing, &unreadable),
              std::nullopt);
    EXPECT_EQ(unreadable, 1) << "a file that cannot be read is counted";
}

TEST(FileDigest, ReadingLeavesTheAccessDateAlone)
{
    TemporaryHome home;
    if (!test::plainReadsMoveAccessTimes(home.path()))
        GTEST_SKIP() << test::accessTimesStandStill;
    const QString path = writeBytes(home, "old.bin", patterned(100'000));
    const QByteArray encoded = QFile::encodeName(path);
    // An access date older than the modification date is exactly what relatime would refresh on a read.
    const timespec times[2] = {{1'000'000'000, 0}, {1'500'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, encoded.constData(), times, 0), 0);

    ASSERT_TRUE(FileDigest::xxh3OfPrefix(native(path), identityOf(path), 4096).has_value());

    struct stat status
    {
    };
    ASSERT_EQ(::stat(encoded.constData(), &status), 0);
    EXPECT_EQ(status.st_atim.tv_sec, 1'000'000'000);
}

namespace {

// SHA-256 of the whole file when it is still the walked one with its walked size, as the scan would offer it.
std::optional<Sha256Digest> wholeFileDigest(const FileDigest::WalkedPath &file)
{
    const QByteArray native(file.path.data(), qsizetype(file.path.size()));
    struct stat status
    {
    };
    QFile opened(QFile::decodeName(native));
    if (::lstat(native.constData(), &status) != 0 || !S_ISREG(status.st_mode) ||
        quint64(status.st_dev) != file.walked.device || quint64(status.st_ino) != file.walked.inode ||
        !opened.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = opened.readAll();
    if (bytes.size() != file.walked.size)
        return std::nullopt;
    Sha256 hash;
    hash.update(bytes.constData(), std::size_t(bytes.size()));
    return hash.finish();
}

// The sets that hashing every file whole gives: files of equal digests, in the order of their first file.
std::vector<FileDigest::EqualFiles> setsOfWholeFileDigests(std::span<const FileDigest::WalkedPath> files)
{
    std::vector<FileDigest::EqualFiles> sets;
    for (std::size_t file = 0; file < files.size(); ++file) {
        const auto digest = wholeFileDigest(files[file]);
        if (!digest)
            continue;
        const auto set = std::find_if(sets.begin(), sets.end(), [&](const FileDigest::EqualFiles &each) {
            return each.digest == *digest;
        });
        if (set == sets.end())
            sets.push_back({{file}, *digest});
        else
            set->files.push_back(file);
    }
    std::erase_if(sets, [](const FileDigest::EqualFiles &set) { return set.files.size() < 2; });
    return sets;
}

QByteArray withByteChanged(QByteArray data, qint64 at)
{
    data[at] = static_cast<char>(data[at] ^ 0x5a);
    return data;
}

} // namespace

TEST(FileDigest, EqualContentsAreTheSetsThatHashingEveryFileWholeGives)
{
    TemporaryHome home;
    const qint64 size = 3 * 1'048'576 + 5;
    const QByteArray data = patterned(size);
    const QByteArray other = withByteChanged(data, size / 2);
    struct File
    {
        const char *name;
        QByteArray contents;
    };
    // Two sets of equal files interleaved with files that differ at their start, in the middle, at their
    // end, and files changed after the walk.
    const File written[] = {
        {"last byte changed", withByteChanged(data, size - 1)},
        {"a", data},
        {"middle 1", other},
        {"first byte changed", withByteChanged(data, 0)},
        {"b", data},
        {"shrinks", data},
        {"middle 2", other},
        {"grows", data},
        {"c", data},
        {"replaced", data},
    };
    std::vector<std::string> paths;
    std::vector<FileIdentity> identities;
    for (const File &file : written) {
        paths.push_back(native(writeBytes(home, file.name, file.contents)));
        identities.push_back(identityOf(QString::fromStdString(paths.back())));
    }
    ASSERT_EQ(::truncate(QFile::encodeName(home.filePath("shrinks")).constData(), size - 10), 0);
    writeBytes(home, "grows", data + "more");
    writeBytes(home, "other", data);
    ASSERT_EQ(::rename(QFile::encodeName(home.filePath("other")).constData(),
                       QFile::encodeName(home.filePath("replaced")).constData()),
              0);
    std::vector<FileDigest::WalkedPath> files;
    for (std::size_t i = 0; i < paths.size(); ++i)
        files.push_back({paths[i], identities[i]});

    const std::vector<FileDigest::EqualFiles> expected = setsOfWholeFileDigests(files);
    ASSERT_EQ(expected.size(), 2u);
    EXPECT_EQ(expected[0].files, (std::vector<std::size_t>{1, 4, 8}));
    EXPECT_EQ(expected[0].digest.text(), Sha256::digest(data));
    EXPECT_EQ(expected[1].files, (std::vector<std::size_t>{2, 6}));

    // Side by side in chunks smaller, equal and larger than the differences' spacing, all at once or in
    // turns of as many files as the limit or the descriptor budget allows (one file a turn included).
    for (const qint64 chunk : {qint64(4096), qint64(1'048'576), qint64(8 * 1'048'576)}) {
        for (const std::size_t sideBySide : {std::size_t(2), FileDigest::sideBySideFileLimit}) {
            for (const std::size_t descriptors : {std::size_t(1), std::size_t(3), std::size_t(1000)}) {
                DescriptorBudget budget(descriptors);
                FileDigest::Comparison comparison;
                comparison.chunkBytes = chunk;
                comparison.sideBySideLimit = sideBySide;
                comparison.budget = &budget;
                const auto found = FileDigest::equalContents(files, {}, comparison);
                const std::string where = std::to_string(chunk) + " " + std::to_string(sideBySide) + " " +
                                          std::to_string(descriptors);
                ASSERT_EQ(found.size(), expected.size()) << where;
                for (std::size_t set = 0; set < expected.size(); ++set) {
                    EXPECT_EQ(found[set].files, expected[set].files) << where;
                    EXPECT_EQ(found[set].digest, expected[set].digest) << where;
                }
            }
        }
    }

    // Files of more than one size.
    const std::string small = native(writeBytes(home, "small", data.left(100)));
    const std::string smallCopy = native(writeBytes(home, "small copy", data.left(100)));
    const FileDigest::WalkedPath mixed[] = {files[1],
                                            {small, identityOf(QString::fromStdString(small))},
                                            files[4],
                                            {smallCopy, identityOf(QString::fromStdString(smallCopy))}};
    const auto sets = FileDigest::equalContents(mixed, {});
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].files, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(sets[1].files, (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(sets[1].digest.text(), Sha256::digest(data.left(100)));
}

TEST(FileDigest, EqualContentsReadAFileLeftAloneNoFurtherAndLeaveOutOneThatFailsOrGrowsPartWay)
{
    TemporaryHome home;
    const qint64 size = 3 * 1'048'576;
    const QByteArray data = patterned(size);
    std::vector<std::string> paths;
    std::vector<FileDigest::WalkedPath> files;
    for (const auto &[name, contents] : {std::pair("first", data), std::pair("failing", data),
                                         std::pair("different", withByteChanged(data, 10)),
                                         std::pair("grows", data), std::pair("second", data)})
        paths.push_back(native(writeBytes(home, name, contents)));
    for (const std::string &path : paths)
        files.push_back({path, identityOf(QString::fromStdString(path))});

    // Which file a read serves, by the descriptor's link in /proc.
    const auto nameOf = [](int descriptor) {
        const QString link = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(descriptor));
        return link.section(QLatin1Char('/'), -1);
    };
    qint64 differentRead = 0;
    bool grown = false;
    const FileDigest::ReadFunction read = [&](int descriptor, void *buffer, std::size_t length) -> ssize_t {
        const QString name = nameOf(descriptor);
        const off_t at = ::lseek(descriptor, 0, SEEK_CUR);
        if (name == QLatin1String("failing") && at >= 1'048'576) {
            errno = EIO;
            return -1;
        }
        if (name == QLatin1String("grows") && at >= 1'048'576 && !std::exchange(grown, true)) {
            QFile file(home.filePath("grows"));
            EXPECT_TRUE(file.open(QIODevice::Append));
            file.write("more");
        }
        const ssize_t count = ::read(descriptor, buffer, length);
        if (name == QLatin1String("different"))
            differentRead += std::max<ssize_t>(count, 0);
        return count;
    };
    FileDigest::UnreadableCount unreadable = 0;
    FileDigest::Comparison comparison;
    comparison.read = read;
    comparison.chunkBytes = 65'536;
    comparison.unreadable = &unreadable;
    const auto found = FileDigest::equalContents(files, {}, comparison);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].files, (std::vector<std::size_t>{0, 4}));
    EXPECT_TRUE(grown);
    EXPECT_EQ(found[0].digest.text(), Sha256::digest(data));
    EXPECT_EQ(differentRead, 65'536) << "read no further than the chunk where it differs";
    EXPECT_EQ(unreadable, 1) << "the failing file is counted, the one that grew is not";

    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_TRUE(FileDigest::equalContents(files, stopped.get_token()).empty());
}
