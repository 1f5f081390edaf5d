#include "Services/Files/DuplicateFileScannerService.h"

#include "Platform/FileIdentityAt.h"
#include "Platform/Sha256.h"
#include "support/DeepTree.h"
#include "support/QtPrinting.h"
#include "support/SampleHomeBuilder.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <linux/magic.h>
#include <mutex>
#include <sys/resource.h>
#include <sys/vfs.h>
#include <unistd.h>

using namespace tovrel;
using tovrel::test::SampleHomeBuilder;

namespace {

QByteArray patterned(qint64 size, char seed = 0)
{
    QByteArray data(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        data[i] = static_cast<char>((i * 31 + i / 977 + seed) % 256);
    return data;
}

QStringList sorted(QStringList paths)
{
    paths.sort();
    return paths;
}

QByteArray withLastByteChanged(QByteArray data)
{
    data[data.size() - 1] = static_cast<char>(data.back() ^ 0x5a);
    return data;
}

// The path of an open descriptor, so an injected read knows which file it serves.
QString pathOf(int descriptor)
{
    char buffer[4096];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(descriptor);
    const ssize_t length = ::readlink(link.constData(), buffer, sizeof buffer);
    return length > 0 ? QFile::decodeName(QByteArray(buffer, length)) : QString();
}

class DuplicateFileScannerServiceTest : public ::testing::Test
{
protected:
    QString file(const QString &homeRelative, const QByteArray &contents) const
    {
        return builder.writeFile("home/" + homeRelative, contents);
    }
    QString home(const QString &relative) const { return builder.homePath() + '/' + relative; }

    QList<DuplicateFileGroup> scan(const QStringList &customRoots = {}, qint64 minSize = 0,
                                   FileDigest::ReadFunction read = {}, std::stop_token stop = {},
                                   qint64 *skipped = nullptr) const
    {
        return DuplicateFileScannerService(builder.homePath(), std::nullopt, std::move(read))
            .scanDuplicates(customRoots, minSize, stop, skipped);
    }

    // Each group's paths in its own order.
    static QList<QStringList> groupPaths(const QList<DuplicateFileGroup> &groups)
    {
        QList<QStringList> all;
        for (const DuplicateFileGroup &group : groups) {
            QStringList paths;
            for (const DuplicateFileCopy &copy : group.copies)
                paths.append(copy.url);
            all.append(paths);
        }
        return all;
    }

    // Each group's paths sorted, for cases where only membership matters.
    static QList<QStringList> groupMembers(const QList<DuplicateFileGroup> &groups)
    {
        return sortedEach(groupPaths(groups));
    }
    static QList<QStringList> sortedEach(QList<QStringList> groups)
    {
        for (QStringList &paths : groups)
            paths.sort();
        return groups;
    }

    SampleHomeBuilder builder;
};

} // namespace

TEST_F(DuplicateFileScannerServiceTest, GroupsOnlyFilesWithIdenticalContents)
{
    const QString first = file("Downloads/a.txt", "abc");
    const QString second = file("Documents/b.txt", "abc");
    file("Desktop/c.txt", "abd");
    file("Downloads/empty", "");
    file("Documents/empty too", "");

    const QList<DuplicateFileGroup> groups = scan();

    ASSERT_EQ(groups.size(), 1);
    const DuplicateFileGroup &group = groups.front();
    EXPECT_EQ(group.sha256, Sha256::digest("abc"));
    EXPECT_EQ(group.id, group.sha256);
    EXPECT_EQ(group.fileSizeBytes, 3);
    EXPECT_EQ(groupMembers(groups), sortedEach({{second, first}}));
    EXPECT_EQ(group.copies.front().sizeBytes, 3);
    EXPECT_EQ(group.copies.front().modifiedDate, QFileInfo(group.copies.front().url).lastModified());
}

TEST_F(DuplicateFileScannerServiceTest, FilesDifferingOnlyInTheirLastByteAreNeverGrouped)
{
    // Around the 65,536-byte prefix and across several 1 MiB chunks.
    QList<QStringList> expected;
    for (const qint64 size : {qint64(3), qint64(65'535), qint64(65'536), qint64(65'537), qint64(2'097'153)}) {
        const QByteArray data = patterned(size, char(size % 7));
        const QString name = QString::number(size);
        const QString original = file("Downloads/" + name + "-a", data);
        const QString copy = file("Documents/" + name + "-b", data);
        file("Movies/" + name + "-c", withLastByteChanged(data));
        expected.prepend(QStringList{original, copy}); // larger groups free more
    }
    EXPECT_EQ(groupMembers(scan()), sortedEach(expected));
}

TEST_F(DuplicateFileScannerServiceTest, TheFirstReadNeverSeparatesIdenticalFiles)
{
    // Around the 4,096 bytes of the first read and the 65,536 of the partial digest. Of each size: two
    // identical files, one equal to them in its first 4,096 bytes only, one in its first 65,536 bytes only,
    // and one that differs in its first byte.
    const auto changedAt = [](QByteArray data, qint64 at, char mask = 0x5a) {
        data[at] = static_cast<char>(data[at] ^ mask);
        return data;
    };
    QList<QStringList> expected;
    for (const qint64 size : {qint64(4'095), qint64(4'096), qint64(4'097), qint64(65'535), qint64(65'536),
                              qint64(65'537), qint64(200'000)}) {
        const QByteArray data = patterned(size, char(size % 11));
        const QString name = QString::number(size);
        const QString original = file("Downloads/" + name + "-a", data);
        const QString copy = file("Documents/" + name + "-b", data);
        if (size > 4'096)
            file("Movies/" + name + "-first-block", changedAt(data, 4'096));
        if (size > 65'536)
            file("Desktop/" + name + "-prefix", changedAt(data, 65'536));
        file("Movies/" + name + "-first-byte", changedAt(data, 0));
        expected.prepend(QStringList{original, copy}); // larger groups free more
    }
    const QList<DuplicateFileGroup> groups = scan();
    EXPECT_EQ(groupMembers(groups), sortedEach(expected));
    EXPECT_EQ(groups.front().sha256, Sha256::digest(patterned(200'000, char(200'000 % 11))));
}

TEST_F(DuplicateFileScannerServiceTest, FilesThatDifferInTheirFirstBlockAreReadNoFurther)
{
    const QByteArray data = patterned(300'000);
    QByteArray other = data;
    other[0] = static_cast<char>(other[0] ^ 0x5a);
    file("Downloads/a.bin", data);
    file("Documents/b.bin", other);
    qint64 mostAsked = 0;
    const FileDigest::ReadFunction measuring = [&](int descriptor, void *buffer, std::size_t length) {
        mostAsked = std::max<qint64>(mostAsked, qint64(length));
        return ::read(descriptor, buffer, length);
    };
    EXPECT_TRUE(scan({}, 0, measuring).isEmpty());
    EXPECT_EQ(mostAsked, 4'096);
}

TEST_F(DuplicateFileScannerServiceTest, MinimumSizeIsInclusive)
{
    const QString a = file("Downloads/a", patterned(1000));
    const QString b = file("Documents/b", patterned(1000));
    file("Downloads/c", patterned(999));
    file("Documents/d", patterned(999));
    EXPECT_EQ(groupMembers(scan({}, 1000)), sortedEach({{a, b}}));
    EXPECT_TRUE(scan({}, 1001).isEmpty());
}

TEST_F(DuplicateFileScannerServiceTest, OneFileReachedTwiceIsNoDuplicateOfItself)
{
    const QByteArray data = patterned(5000);
    const QString original = file("Downloads/original.bin", data);
    builder.makeFolder("home/Desktop");
    ASSERT_EQ(::link(QFile::encodeName(original).constData(),
                     QFile::encodeName(home("Desktop/hard.bin")).constData()),
              0);
    file("Downloads/Sub/nested.bin", patterned(7000));
    builder.makeSymlink("home/DocsLink", home("Documents"));
    builder.makeSymlink("home/Downloads/loop-self", ".");
    file("Documents/only.bin", patterned(9000));

    EXPECT_TRUE(
        scan({home("Downloads/Sub"), home("DocsLink"), home("Downloads"), home("Downloads/loop-self")})
            .isEmpty());

    // A real copy makes a pair, with the hard link's first name only.
    const QString copy = file("Movies/copy.bin", data);
    EXPECT_EQ(groupMembers(scan()), sortedEach({{original, copy}}));
}

TEST_F(DuplicateFileScannerServiceTest, NeverLooksInsidePackagesHiddenEntriesOrLinks)
{
    const QByteArray data = patterned(4000);
    file("Downloads/a.bin", data);
    file("Downloads/Tool.app/Contents/a.bin", data);
    file("Downloads/.hidden.bin", data);
    file("Downloads/.cache/a.bin", data);
    builder.makeSymlink("home/Desktop/link.bin", home("Downloads/a.bin"));
    builder.makeSymlink("home/Desktop/folder-link", home("Downloads"));
    EXPECT_TRUE(scan().isEmpty());
}

TEST_F(DuplicateFileScannerServiceTest, OnlyFilesTheGuardAllowsAreCompared)
{
    const QByteArray data = patterned(4000);
    const QString download = file("Downloads/a.bin", data);
    const QString project = file("Projects/a.bin", data);
    file("Library/Caches/a.bin", data);
    EXPECT_EQ(groupMembers(scan({home("Projects"), home("Library")})), sortedEach({{download, project}}));
    EXPECT_TRUE(scan().isEmpty()) << "a folder not added is not an allowed place";
}

TEST_F(DuplicateFileScannerServiceTest, GroupsComeMostReclaimableFirstThenLargerFilesThenInWalkOrder)
{
    const QByteArray big = patterned(3000, 1), middle = patterned(2000, 2), small = patterned(1000, 3);
    const QByteArray twinA = patterned(1500, 4), twinB = patterned(1500, 5);
    const QString b1 = file("Downloads/big", big), b2 = file("Documents/big", big);
    const QString m1 = file("Downloads/middle", middle), m2 = file("Documents/middle", middle);
    const QString s1 = file("Downloads/small", small), s2 = file("Documents/small", small),
                  s3 = file("Movies/small", small);
    // Two groups equal in both keys: the one whose file the walk met first comes first.
    const QString a1 = file("Downloads/twin", twinA), a2 = file("Movies/twin-a", twinA);
    const QString t1 = file("Desktop/twin", twinB), t2 = file("Movies/twin-b", twinB);

    const QList<QStringList> expected{{b1, b2}, {m1, m2}, {s1, s2, s3}, {a1, a2}, {t1, t2}};
    for (int run = 0; run < 5; ++run) {
        const QList<DuplicateFileGroup> groups = scan();
        EXPECT_EQ(groupMembers(groups), sortedEach(expected));
        ASSERT_EQ(groups.size(), 5);
        EXPECT_EQ(groups[2].reclaimableBytes(), 2000);
    }
}

TEST_F(DuplicateFileScannerServiceTest, ReadFailingAtTheSameOffsetNeverMakesDifferentFilesDuplicates)
{
    // Equal first 200,000 bytes, different after; both reads fail at 150,000 bytes.
    const QByteArray data = patterned(300'000);
    file("Downloads/a.bin", data);
    file("Documents/b.bin", withLastByteChanged(data));
    const FileDigest::ReadFunction failsLate = [](int descriptor, void *buffer,
                                                  std::size_t length) -> ssize_t {
        if (::lseek(descriptor, 0, SEEK_CUR) >= 150'000) {
            errno = EIO;
            return -1;
        }
        return ::read(descriptor, buffer, std::min<std::size_t>(length, 50'000));
    };
    qint64 skipped = 0;
    EXPECT_TRUE(scan({}, 0, failsLate, {}, &skipped).isEmpty());
    EXPECT_EQ(skipped, 2) << "neither file could be read";
}

TEST_F(DuplicateFileScannerServiceTest, FileThatShrinksBeforeItIsHashedIsLeftOut)
{
    const QByteArray data = patterned(300'000);
    const QString first = file("Downloads/a.bin", data);
    const QString second = file("Documents/b.bin", data);
    const QString shrinking = file("Movies/c.bin", data);
    const FileDigest::ReadFunction shrinkC = [shrinking](int descriptor, void *buffer, std::size_t length) {
        if (pathOf(descriptor) == shrinking)
            ::truncate(QFile::encodeName(shrinking).constData(), 100'000);
        return ::read(descriptor, buffer, length);
    };
    qint64 skipped = -1;
    EXPECT_EQ(groupMembers(scan({}, 0, shrinkC, {}, &skipped)), sortedEach({{first, second}}));
    EXPECT_EQ(skipped, 0) << "a file changed since the walk was not skipped";
}

TEST_F(DuplicateFileScannerServiceTest, EveryCopyIsFoundUnderALowDescriptorLimit)
{
    // 24 sets of 64 equal files, each set of its own size past the prefix: far more than the limit lets the
    // scan threads hold open at once. Sparse, so they cost no disk.
    constexpr int sets = 24;
    constexpr int copies = 64;
    for (int set = 0; set < sets; ++set) {
        const QString folder = builder.makeFolder(QStringLiteral("home/Documents/set %1").arg(set));
        for (int copy = 0; copy < copies; ++copy) {
            QFile sparse(QStringLiteral("%1/copy %2.bin").arg(folder).arg(copy));
            ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
            ASSERT_TRUE(sparse.resize(DuplicateFileScannerService::partialDigestBytes + 1 + set));
        }
    }
    // The child runs the test again from its start and exits without unwinding, so it takes away the home it
    // made itself.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const rlim_t descriptors : {rlim_t(64), rlim_t(128)}) {
        const auto scanAndClearUp = [&] {
            const rlimit limit{descriptors, descriptors};
            if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
                return 2;
            qint64 skipped = -1;
            const QList<DuplicateFileGroup> groups = scan({}, 0, {}, {}, &skipped);
            const bool whole = groups.size() == sets && skipped == 0 &&
                               std::all_of(groups.begin(), groups.end(), [](const DuplicateFileGroup &group) {
                                   return group.copies.size() == copies;
                               });
            builder.root().remove();
            return whole ? 0 : 1;
        };
        EXPECT_EXIT(std::exit(scanAndClearUp()), ::testing::ExitedWithCode(0), "") << descriptors;
    }
}

TEST_F(DuplicateFileScannerServiceTest, ACopyChangedAfterItsReadLeavesItsGroupAndAGroupOfOneGoes)
{
    // Each copy changes once the scan has read it whole: a byte rewritten in place (same size), the file
    // replaced by another with the same bytes, the file removed. Only the untouched pair is offered.
    enum class Change { rewritten, replaced, removed };
    const std::pair<Change, qint64> changes[] = {{Change::rewritten, 300'000},
                                                 {Change::rewritten, 3'000},
                                                 {Change::replaced, 300'000},
                                                 {Change::removed, 300'000}};
    const QDateTime written = QDateTime::currentDateTime().addDays(-30);
    QHash<QString, std::pair<Change, qint64>> changing;
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        const QByteArray data = patterned(changes[i].second, char(i + 1));
        const QString name = QString::number(i) + ".bin";
        file("Downloads/" + name, data);
        const QString copy = file("Documents/" + name, data);
        SampleHomeBuilder::setDates(copy, written, written); // a rewrite now shows in the dates
        changing.insert(copy, changes[i]);
    }
    const QByteArray kept = patterned(300'000, 9);
    const QString keptA = file("Downloads/kept.bin", kept);
    const QString keptB = file("Documents/kept.bin", kept);

    std::mutex changingLock; // the scan reads on several threads
    const FileDigest::ReadFunction changeOnceRead = [&](int descriptor, void *buffer, std::size_t length) {
        const ssize_t count = ::read(descriptor, buffer, length);
        const QString path = pathOf(descriptor);
        const std::lock_guard lock(changingLock);
        const auto change = changing.constFind(path);
        if (count <= 0 || change == changing.constEnd() || ::lseek(descriptor, 0, SEEK_CUR) != change->second)
            return count;
        const QByteArray native = QFile::encodeName(path);
        switch (change->first) {
        case Change::rewritten: {
            QFile rewrite(path);
            EXPECT_TRUE(rewrite.open(QIODevice::ReadWrite));
            const char first = rewrite.read(1).at(0);
            rewrite.seek(0);
            rewrite.write(QByteArray(1, char(first ^ 0x5a)));
            break;
        }
        case Change::replaced: {
            const QString other = path + ".new";
            EXPECT_TRUE(QFile::copy(path, other));
            EXPECT_EQ(::rename(QFile::encodeName(other).constData(), native.constData()), 0);
            break;
        }
        case Change::removed:
            EXPECT_EQ(::unlink(native.constData()), 0);
            break;
        }
        changing.remove(path);
        return count;
    };

    const QList<DuplicateFileGroup> groups = scan({}, 0, changeOnceRead);
    EXPECT_TRUE(changing.isEmpty()) << "every changing copy was read whole";
    EXPECT_EQ(groupMembers(groups), sortedEach({{keptA, keptB}}));
    // What is offered is the file as the scan saw it.
    for (const DuplicateFileCopy &copy : groups.value(0).copies)
        EXPECT_EQ(copy.identity, fileIdentityAt(copy.url)) << copy.url.toStdString();
}

TEST_F(DuplicateFileScannerServiceTest, StoppedScanAnswersNothing)
{
    const QByteArray data = patterned(3 * 1'048'576);
    file("Downloads/a.bin", data);
    file("Documents/b.bin", data);

    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_TRUE(scan({}, 0, {}, stopped.get_token()).isEmpty());

    // Stopped while the whole contents are being read.
    std::stop_source source;
    const FileDigest::ReadFunction stopDuringFullRead = [&](int descriptor, void *buffer,
                                                            std::size_t length) {
        if (::lseek(descriptor, 0, SEEK_CUR) > 0)
            source.request_stop();
        return ::read(descriptor, buffer, length);
    };
    EXPECT_TRUE(scan({}, 0, stopDuringFullRead, source.get_token()).isEmpty());
}

TEST_F(DuplicateFileScannerServiceTest, ANameThatIsNotValidTextIsNeverListedUnderAnotherName)
{
    // Read with replacement, the first name would be the second's: one path listed twice in a group.
    const QByteArray video = patterned(2000);
    const test::TemporaryHome &root = builder.root();
    root.makeFolder("home/Movies");
    root.writeRawNamedFile("home/Movies", "old-video\xff.mp4", video);
    root.writeRawNamedFile("home/Movies", "old-video\xef\xbf\xbd.mp4", video);
    const QString copy = file("Movies/copy.mp4", video);

    EXPECT_EQ(groupPaths(scan()),
              (QList<QStringList>{{copy, home(QStringLiteral("Movies/old-video\uFFFD.mp4"))}}));
}

TEST_F(DuplicateFileScannerServiceTest, CopiesBelowAPathLongerThanTheKernelTakesAreFound)
{
    const test::DeepTree deep(builder.makeFolder("home/Documents"), 1500, QStringLiteral("dd"));
    const QString first = deep.writeFile(QStringLiteral("a.bin"), 70'000, 'p');
    const QString second = deep.writeFile(QStringLiteral("b.bin"), 70'000, 'p');
    ASSERT_GT(QFile::encodeName(first).size(), 4096);

    EXPECT_EQ(groupPaths(scan()), (QList<QStringList>{{first, second}}));
}

TEST_F(DuplicateFileScannerServiceTest, KernelFoldersAreNeverRead)
{
    // sysfs reports its files as 4,096 bytes each, so a walk that entered it would hash thousands of them.
    struct statfs sys;
    if (::statfs("/sys/kernel", &sys) != 0 || sys.f_type != SYSFS_MAGIC)
        GTEST_SKIP() << "no sysfs mounted at /sys";
    builder.makeSymlink("home/Documents", "/sys");
    int kernelReads = 0;
    const FileDigest::ReadFunction counting = [&](int descriptor, void *buffer, std::size_t length) {
        kernelReads += pathOf(descriptor).startsWith(QStringLiteral("/sys/"));
        return ::read(descriptor, buffer, length);
    };
    EXPECT_TRUE(scan({QStringLiteral("/sys/kernel")}, 0, counting).isEmpty());
    EXPECT_EQ(kernelReads, 0);
}

TEST(DuplicateFileRanking, SuggestedOriginalIsTheUnmarkedShorterOlderName)
{
    const QDateTime older(QDate(2020, 1, 1), QTime(8, 0));
    const QDateTime newer(QDate(2023, 1, 1), QTime(8, 0));
    const std::optional<QDateTime> none;
    struct Case
    {
        const char *name;
        QList<DuplicateFileCandidate> candidates;
        QStringList expected;
    };
    const Case cases[] = {
        {"a copy mark outweighs dates",
         {{"/d/Report copy.pdf", older}, {"/d/Report.pdf", newer}},
         {"/d/Report.pdf", "/d/Report copy.pdf"}},
        {"the shorter name", {{"/d/photo.pdf", older}, {"/d/a.pdf", newer}}, {"/d/a.pdf", "/d/photo.pdf"}},
        {"the older of equal lengths",
         {{"/d/b1.pdf", newer}, {"/d/b2.pdf", older}},
         {"/d/b2.pdf", "/d/b1.pdf"}},
        {"a missing date comes last",
         {{"/d/c1.pdf", none}, {"/d/c2.pdf", newer}},
         {"/d/c2.pdf", "/d/c1.pdf"}},
        {"otherwise the walk's order",
         {{"/x/same.pdf", older}, {"/y/same.pdf", older}, {"/z/same.pdf", none}},
         {"/x/same.pdf", "/y/same.pdf", "/z/same.pdf"}},
        // e + combining accent is one character, though two code units.
        {"lengths in characters as seen",
         {{"/d/ab.pdf", older}, {QString::fromUtf8("/d/e\u0301.pdf"), newer}},
         {QString::fromUtf8("/d/e\u0301.pdf"), "/d/ab.pdf"}},
    };
    for (const Case &c : cases) {
        QStringList order;
        for (const DuplicateFileCopy &copy : DuplicateFileScannerService::rankOriginalFirst(c.candidates, 10))
            order.append(copy.url);
        EXPECT_EQ(order, c.expected) << c.name;
    }

    const QList<DuplicateFileCopy> copies = DuplicateFileScannerService::rankOriginalFirst(
        {{"/d/x copy.bin", older}, {"/d/x.bin", newer}, {"/d/x (2).bin", none}}, 400);
    ASSERT_EQ(copies.size(), 3);
    EXPECT_EQ(copies[0], (DuplicateFileCopy{"/d/x.bin", "/d/x.bin", "x.bin", "/d", 400, newer, true, false}));
    for (const DuplicateFileCopy &copy : copies.mid(1)) {
        EXPECT_FALSE(copy.isSuggestedOriginal);
        EXPECT_TRUE(copy.isSelected);
    }
}

TEST(DuplicateFileRanking, NamesThatLookLikeCopies)
{
    struct Case
    {
        QString baseName;
        bool looksLikeCopy;
    };
    const Case cases[] = {
        {"Report copy", true},
        {"Report copy 2", true},
        {"REPORT COPY", true},
        {"Report (2)", true},
        {QString::fromUtf8("Report\u00a0(3)"), true}, // any white space
        {QString::fromUtf8("Report (\u0663)"), true}, // any decimal digit
        {"holiday-2019", true},                       // 12 characters
        {"IMG-12345", true},                          // 9 characters
        {"IMG-1234", false},                          // 8 characters
        {QString::fromUtf8("nai\u0308ve-12"), false}, // 8 characters in 9 code units
        {"Report", false},
        {"Copy of Report", false},
        {"Report(2)", false},
        {"copy", false},
    };
    // A marked name loses against a much longer unmarked one; an unmarked name wins by being shorter.
    const QString longer = "/d/an-unmarked-name-longer-than-any-other.pdf";
    for (const Case &c : cases) {
        const QString marked = "/d/" + c.baseName + ".pdf";
        const auto copies = DuplicateFileScannerService::rankOriginalFirst({{marked, {}}, {longer, {}}}, 1);
        EXPECT_EQ(copies.front().url == longer, c.looksLikeCopy) << c.baseName.toStdString();
    }
}

TEST_F(DuplicateFileScannerServiceTest, GroupsAndDigestsAreThoseOfEveryFileHashedWhole)
{
    // Of each size (past the prefix, one chunk and a byte, several chunks): copies, a hard link to one,
    // files equal to them but for one byte (the first, the middle, the last), a second set of equal files
    // sharing their prefix, and a copy that grows once read past its prefix.
    constexpr qint64 partialDigestEnd = DuplicateFileScannerService::partialDigestBytes;
    const auto changedAt = [](QByteArray data, qint64 at, char mask = 0x5a) {
        data[at] = static_cast<char>(data[at] ^ mask);
        return data;
    };
    // Each group as its digest followed by its sorted members.
    QList<QStringList> expected;
    QStringList growing;
    for (const qint64 size : {qint64(65'537), qint64(1'048'577), qint64(2'500'000)}) {
        const QByteArray data = patterned(size, char(size % 11));
        const QByteArray second = changedAt(data, partialDigestEnd, 0x33);
        const QString n = QString::number(size);
        const QString original = file("Downloads/" + n + "-original.bin", data);
        const QString copy = file("Documents/" + n + " copy.bin", data);
        builder.makeFolder("home/Movies");
        ASSERT_EQ(::link(QFile::encodeName(copy).constData(),
                         QFile::encodeName(home("Movies/" + n + "-link.bin")).constData()),
                  0);
        file("Desktop/" + n + "-first.bin", changedAt(data, 0));
        file("Desktop/" + n + "-middle.bin", changedAt(data, size / 2));
        file("Desktop/" + n + "-last.bin", changedAt(data, size - 1));
        const QString secondA = file("Downloads/" + n + "-second-a.bin", second);
        const QString secondB = file("Movies/" + n + "-second-b.bin", second);
        growing.append(file("Movies/" + n + "-grows.bin", data));
        expected.append(QStringList{*Sha256::digest(data)} + sorted({original, copy}));
        expected.append(QStringList{*Sha256::digest(second)} + sorted({secondA, secondB}));
    }
    const FileDigest::ReadFunction growPastThePrefix = [&](int descriptor, void *buffer, std::size_t length) {
        if (::lseek(descriptor, 0, SEEK_CUR) >= partialDigestEnd && growing.removeOne(pathOf(descriptor))) {
            QFile grown(pathOf(descriptor));
            EXPECT_TRUE(grown.open(QIODevice::Append));
            grown.write("more");
        }
        return ::read(descriptor, buffer, length);
    };

    QList<QStringList> found;
    for (const DuplicateFileGroup &group : scan({}, 0, growPastThePrefix)) {
        EXPECT_EQ(group.id, group.sha256);
        QStringList members;
        for (const DuplicateFileCopy &copy : group.copies)
            members.append(copy.url);
        found.append(QStringList{group.sha256} + sorted(members));
    }
    EXPECT_TRUE(growing.isEmpty()) << "every growing copy was read past its prefix";
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
}
