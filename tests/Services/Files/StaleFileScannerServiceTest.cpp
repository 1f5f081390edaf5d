/*
 * Runs whole scans over a temporary home and checks which files are listed as stale, in what order
 * and with which counts. Tests create files, set their dates and then scan against a fixed
 * reference date, so the outcome does not depend on the day the suite runs. A fake metadata store
 * can supply later use dates, and a replaceable folder opener simulates refusals or triggers a
 * stop in the middle of a walk. The listed files, the count of examined files and the count of
 * skipped places are checked separately, because a file can be examined without being listed.
 */
#include "Services/Files/StaleFileScannerService.h"

#include "Platform/FileIdentityAt.h"
#include "support/FakeSpotlightMetadataStore.h"
#include "support/QtPrinting.h"
#include "support/SampleHomeBuilder.h"
#include "support/TemporaryHome.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tovrel;
using tovrel::test::FakeSpotlightMetadataStore;
using tovrel::test::SampleHomeBuilder;
using tovrel::test::TemporaryHome;

namespace {

constexpr qint64 block = 4096; // sizes on disk come in whole blocks

// With the 30-day threshold used by scan(), the cut-off is 2 May 2024 at 12:00: longAgo lies
// before it and lastWeek after it.
const QDateTime reference(QDate(2024, 6, 1), QTime(12, 0));
const QDateTime longAgo(QDate(2023, 1, 10), QTime(9, 0));
const QDateTime lastWeek(QDate(2024, 5, 25), QTime(9, 0));

class StaleFileScannerServiceTest : public ::testing::Test
{
protected:
    // A file whose access and modification dates lie long before the reference date.
    QString oldFile(const QString &relative, qint64 size = 2 * block) const
    {
        // The dates must be set after the write, which would otherwise leave the file modified
        // just now and therefore fresh.
        const QString path = home.writeFile(relative, size);
        SampleHomeBuilder::setDates(path, longAgo, longAgo);
        return path;
    }

    // The default minimum equals the default size of oldFile(), so such a file just qualifies
    // unless a test changes either.
    StaleScanResult scan(const QStringList &customRoots = {}, qint64 minSize = 2 * block,
                         DirectoryOpener opener = {}, std::stop_token stop = {}) const
    {
        return StaleFileScannerService(home.path(), std::nullopt, spotlight, std::move(opener))
            .scanStaleFiles(customRoots, minSize, 30, reference, stop);
    }

    // Keeps the order of the result, so comparing these lists also checks the sorting.
    static QStringList paths(const StaleScanResult &result)
    {
        QStringList list;
        for (const StaleFileItem &item : result.staleFiles)
            list.append(item.url);
        return list;
    }

    TemporaryHome home;
    FakeSpotlightMetadataStore spotlight;
};

// Refuses to open the folders whose names (or, for a root, whose paths) are listed, as a folder without
// permission would.
DirectoryOpener refusing(const QStringList &names)
{
    // The list is captured by copy because the returned opener outlives the argument, often a
    // temporary. A refusal sets errno and returns -1, just as a failing openat does.
    return [names](int directoryFd, const char *name, int flags) {
        if (names.contains(QFile::decodeName(name))) {
            errno = EACCES;
            return -1;
        }
        return ::openat(directoryFd, name, flags);
    };
}

} // namespace

TEST_F(StaleFileScannerServiceTest, ListsLargeUnusedFilesLargestFirstWithWhatTheRuleJudgedBy)
{
    const QString image = oldFile("Downloads/Setup.DMG", 3 * block);
    const QString report = oldFile("Documents/Reports/report.pdf", 5 * block);
    const QString notAnImage = oldFile("Movies/clip.dmg.txt", 2 * block);
    oldFile("Desktop/small.txt", 100);
    const QString opened = oldFile("Documents/opened.bin");
    SampleHomeBuilder::setDates(opened, lastWeek, longAgo); // opened recently, modified long ago
    const QString usedPerIndex = oldFile("Documents/used.bin");
    spotlight.setLastUsedDate(usedPerIndex, lastWeek);
    home.writeFile("Downloads/fresh.bin", 2 * block); // dated now
    oldFile("Pictures/elsewhere.bin");                // not a scanned folder

    // This timer starts before the call and is read after it, so it bounds the scan's own figure
    // from above; a duration given in milliseconds would normally exceed it.
    QElapsedTimer outside;
    outside.start();
    const StaleScanResult result = scan();
    const double secondsOutside = double(outside.nsecsElapsed()) / 1e9;

    EXPECT_EQ(paths(result), (QStringList{report, image, notAnImage}));
    // The seven are the three listed files plus small.txt, opened.bin, used.bin and fresh.bin. The
    // file in Pictures lies outside the scanned folders and is not counted.
    EXPECT_EQ(result.scannedFileCount, 7) << "every regular file visited counts, listed or not";
    EXPECT_EQ(result.permissionSkippedCount, 0);
    EXPECT_GT(result.scanDuration, 0.0);
    EXPECT_LE(result.scanDuration, secondsOutside) << "seconds, measured inside the call";

    ASSERT_EQ(result.staleFiles.size(), 3);
    // Sizes of 5, 3 and 2 blocks put the disk image second.
    const StaleFileItem &item = result.staleFiles[1];
    EXPECT_EQ(item.name(), u"Setup.DMG");
    EXPECT_EQ(item.parentDirectoryName(), home.filePath("Downloads"));
    EXPECT_EQ(item.sizeBytes, 3 * block);
    EXPECT_EQ(item.effectiveLastAccessDate, longAgo);
    EXPECT_FALSE(item.isSelected);
    EXPECT_EQ(item.identity, fileIdentityAt(image)) << "the file offered is the one the scan saw";
}

TEST_F(StaleFileScannerServiceTest, MinimumSizeIsInclusive)
{
    oldFile("Downloads/exact.bin", 2 * block);
    // The file has 8,192 bytes: a minimum of 8,192 lists it, one of 8,193 does not.
    EXPECT_EQ(scan({}, 2 * block).staleFiles.size(), 1);
    EXPECT_EQ(scan({}, 2 * block + 1).staleFiles.size(), 0);
}

TEST_F(StaleFileScannerServiceTest, FileLastUsedRightAtTheCutoffIsStale)
{
    // Dates are kept to the millisecond: anything within the cut-off's millisecond counts as on it.
    const qint64 cutoffNs = QDateTime(QDate(2024, 5, 2), QTime(12, 0)).toMSecsSinceEpoch() * 1'000'000;
    struct Case
    {
        const char *name;
        qint64 nanoseconds;
        bool stale;
    };
    const Case cases[] = {
        {"at-cutoff", cutoffNs, true},
        {"within-its-millisecond", cutoffNs + 999'999, true},
        {"a-millisecond-later", cutoffNs + 1'000'000, false},
    };
    // The sizes are equal, so the found paths are sorted by name before comparing. The cases
    // expected to be stale are already in alphabetical order, which this list relies on.
    QStringList expected;
    for (const Case &c : cases) {
        const QString path = home.writeFile(QStringLiteral("Downloads/%1.bin").arg(c.name), 2 * block);
        // Access and modification get the same time, since the later of the two decides. The
        // nanoseconds are split into whole seconds and a remainder and set directly, because
        // QDateTime holds nothing finer than a millisecond.
        const timespec times[2] = {
            {time_t(c.nanoseconds / 1'000'000'000), long(c.nanoseconds % 1'000'000'000)},
            {time_t(c.nanoseconds / 1'000'000'000), long(c.nanoseconds % 1'000'000'000)}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
        if (c.stale)
            expected.append(path);
    }
    QStringList found = paths(scan());
    found.sort();
    EXPECT_EQ(found, expected);
}

TEST_F(StaleFileScannerServiceTest, EqualSizesKeepTheOrderOfTheRoots)
{
    // Creation order, folder names and file names would each give a different order from the one
    // expected, so only the order of the roots can explain the result.
    const QString movie = oldFile("Movies/a.bin");
    const QString download = oldFile("Downloads/z.bin");
    const QString document = oldFile("Documents/m.bin");
    EXPECT_EQ(paths(scan()), (QStringList{download, document, movie}));
}

TEST_F(StaleFileScannerServiceTest, NeverLooksInsidePackagesHiddenEntriesOrLinks)
{
    oldFile("Downloads/Tool.app/Contents/Resources/big.bin");
    oldFile("Downloads/Photos.photoslibrary/originals/big.jpg");
    oldFile("Downloads/.hidden.bin");
    oldFile("Downloads/.cache/big.bin");
    // This folder is not a scanned root, so its file could be reached only through the two links
    // below. The count of zero shows that the links and hidden entries are not even counted as
    // examined.
    const QString outside = oldFile("Elsewhere/big.bin");
    home.makeSymlink("Downloads/link-to-file", outside);
    home.makeSymlink("Downloads/link-to-folder", home.filePath("Elsewhere"));

    const StaleScanResult result = scan();
    EXPECT_TRUE(result.staleFiles.isEmpty());
    EXPECT_EQ(result.scannedFileCount, 0);
}

TEST_F(StaleFileScannerServiceTest, RootsNamedTwiceOrReachedThroughALinkAreWalkedOnce)
{
    const QString top = oldFile("Downloads/top.bin", 3 * block);
    const QString nested = oldFile("Downloads/Sub/nested.bin", 2 * block);
    const QString document = oldFile("Documents/doc.bin", 4 * block);
    home.makeSymlink("DocsLink", home.filePath("Documents"));
    home.makeSymlink("Downloads/loop-self", ".");
    home.makeFolder("Movies");
    // The hard link shares the dates and size of top.bin and would qualify on its own; only its
    // shared identity keeps it from being listed a second time. The Movies folder must exist
    // first, as link() creates no parents.
    ASSERT_EQ(::link(QFile::encodeName(top).constData(),
                     QFile::encodeName(home.filePath("Movies/top-again.bin")).constData()),
              0);

    const StaleScanResult result =
        scan({home.filePath("Downloads"), home.filePath("DocsLink"), home.filePath("Downloads/Sub"),
              home.filePath("Downloads/loop-self"), home.filePath("Nope")});

    EXPECT_EQ(paths(result), (QStringList{document, top, nested}));
    // Downloads gives top.bin and nested.bin, Documents gives doc.bin, Movies gives the hard link,
    // and the separate walk of Sub meets nested.bin again: five in all. DocsLink and loop-self
    // resolve to folders already being walked and add nothing.
    EXPECT_EQ(result.scannedFileCount, 5)
        << "the folder inside Downloads is walked again, its file and the hard link listed once";
    EXPECT_EQ(result.permissionSkippedCount, 0) << "a missing root is dropped without a count";
}

TEST_F(StaleFileScannerServiceTest, OnlyFilesTheGuardAllowsAreListed)
{
    const QString project = oldFile("Projects/archive.zip");
    oldFile("Library/Caches/big.bin");
    oldFile("Documents/.DS_Store");

    const StaleScanResult result = scan({home.filePath("Projects"), home.filePath("Library")});
    EXPECT_EQ(paths(result), QStringList{project});
    // The two are archive.zip and big.bin; .DS_Store is a hidden entry and is not counted.
    EXPECT_EQ(result.scannedFileCount, 2) << "refused files are still examined";
}

TEST_F(StaleFileScannerServiceTest, PlacesThatCannotBeReadCountOneSkipEach)
{
    const QString readable = oldFile("Downloads/ok.bin");
    oldFile("Documents/Private/secret.bin");
    oldFile("Locked/inside.bin");
    const QString plainFile = oldFile("notes.txt");

    // The minimum of one block lies below the size of these files, so none is left out for being
    // small. The path that does not exist adds nothing to the three skips.
    const StaleScanResult result = scan({home.filePath("Locked"), plainFile, home.filePath("Missing")}, block,
                                        refusing({"Private", home.filePath("Locked")}));

    EXPECT_EQ(paths(result), QStringList{readable});
    EXPECT_EQ(result.permissionSkippedCount, 3)
        << "a refused subfolder, a refused root, a root that is a file";
}

TEST_F(StaleFileScannerServiceTest, StoppedScanAnswersWhatItFoundSorted)
{
    const QString small = oldFile("Downloads/small.bin", 2 * block);
    const QString large = oldFile("Downloads/large.bin", 4 * block);
    oldFile("Desktop/later.bin");

    std::stop_source stopped;
    stopped.request_stop();
    const StaleScanResult none = scan({}, block, {}, stopped.get_token());
    EXPECT_TRUE(none.staleFiles.isEmpty());
    EXPECT_EQ(none.scannedFileCount, 0);

    // The roots are walked side by side; the stop arrives as a folder of the second one is opened, so
    // nothing in that folder is examined, and what the walks found until then is answered, largest first.
    const QString deeper = oldFile("Desktop/deeper/deeper.bin", 8 * block);
    std::stop_source source;
    // The stop is requested before the folder is opened, and the open itself still succeeds, so it
    // is the stop and not an error that keeps deeper.bin out.
    const DirectoryOpener stopInDesktop = [&](int directoryFd, const char *name, int flags) {
        if (QFile::decodeName(name) == QLatin1String("deeper"))
            source.request_stop();
        return ::openat(directoryFd, name, flags);
    };
    const StaleScanResult partial = scan({}, block, stopInDesktop, source.get_token());
    EXPECT_FALSE(paths(partial).contains(deeper));
    // How far the other walks get before the stop varies from run to run, so only bounds are
    // checked: at most small.bin, large.bin and later.bin can have been examined.
    EXPECT_LE(partial.scannedFileCount, 3);
    EXPECT_GE(partial.scannedFileCount, partial.staleFiles.size());
    EXPECT_TRUE(std::is_sorted(
        partial.staleFiles.cbegin(), partial.staleFiles.cend(),
        [](const StaleFileItem &a, const StaleFileItem &b) { return a.sizeBytes > b.sizeBytes; }));
    // later.bin ties with small.bin at two blocks but comes after it by root order, so it falls
    // outside the first three.
    EXPECT_EQ(paths(scan()).first(3), (QStringList{deeper, large, small})) << "the same scan, not stopped";
}

TEST_F(StaleFileScannerServiceTest, ANameThatIsNotValidTextIsSkippedAndNeverListedUnderAnotherName)
{
    // Read with replacement, the old file's name would be the new file's: moving "it" would move the other.
    home.makeFolder("Downloads");
    home.writeRawNamedFile("Downloads", "old-video\xff.mp4", QByteArray(2'000'000, 'v'),
                           reference.addDays(-400));
    // These three bytes are the UTF-8 form of U+FFFD, the character a lenient decoder puts in
    // place of the invalid byte above, so both names would read alike.
    home.writeRawNamedFile("Downloads", "old-video\xef\xbf\xbd.mp4", QByteArray(23, 'n'), lastWeek);

    // With no minimum size, the 23-byte file is left out for its recent date alone. It is the one
    // file examined, and the undecodable name is the one skip.
    const StaleScanResult result = scan({}, 0);

    EXPECT_TRUE(result.staleFiles.isEmpty()) << paths(result).join(' ').toStdString();
    EXPECT_EQ(result.scannedFileCount, 1);
    EXPECT_EQ(result.permissionSkippedCount, 1);
}

TEST_F(StaleFileScannerServiceTest, AKernelFolderAddedToTheScanIsOneSkippedFolder)
{
    // Documents is a default root, so the scan reaches the kernel's tree both through this link
    // and through the root passed below, which accounts for the two skips. The minimum is zero
    // because files there report no size and would otherwise be left out anyway.
    home.makeSymlink("Documents", "/proc/sys");
    const StaleScanResult result = scan({QStringLiteral("/proc/sys/kernel")}, 0);
    EXPECT_TRUE(result.staleFiles.isEmpty());
    EXPECT_EQ(result.scannedFileCount, 0);
    EXPECT_EQ(result.permissionSkippedCount, 2);
}
