/*
 * Runs LargeFilesViewModel against live scanners and a live Trash in a temporary home, and checks
 * the files on disk as well as the reported result. The tests write files, scan, select and move,
 * and all but the first change something on disk between the scan and the move to see which items
 * are then refused. ScannedHome scans in its constructor, so a test has to write its files before
 * building one. The move goes through prepareTrashReview, takeTrashPlan and
 * moveReviewedItemsToTrash, in that order.
 */
#include "ViewModels/LargeFilesViewModel.h"

#include "support/QtPrinting.h"
#include "support/SampleHomeBuilder.h"
#include "support/TemporaryUserHome.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace tovrel {
namespace {

using test::SampleHomeBuilder;
using test::TemporaryUserHome;

// Compared word for word with the failure reasons, so rewording the message in the view model
// fails the test that uses it.
const QString keptCopyChanged = QStringLiteral("The copy you kept has changed or is gone.");

// 400 days is well past both the view model's default age of 90 days and the 30 days it passes to
// the old-file scanner.
QDateTime longAgo()
{
    return QDateTime::currentDateTime().addDays(-400);
}

// A file written with dates long past, so that any later write shows in its dates.
QString writeOldFile(const TemporaryUserHome &home, const QString &relative, qint64 size, char fill)
{
    const QString path = home.writeFile(relative, size, fill);
    // Has to follow the write, which itself sets the modification date to now.
    SampleHomeBuilder::setDates(path, longAgo(), longAgo());
    return path;
}

// A file that is missing or can't be opened reads as empty, so a comparison with the expected
// 1,500,000 bytes fails instead of passing unnoticed.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file closes on return and flushes what it buffered, so the longer file is on disk before the
// caller goes on to the move.
bool append(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
}

// Keeps one entry per failure, repeats included, so a comparison checks the number of refused
// items together with their reasons.
QStringList reasonsOf(const TrashOperationResult &result)
{
    QStringList reasons;
    for (const TrashOperationFailure &failure : result.failures)
        reasons.append(failure.reason);
    return reasons;
}

// The view model over the live scanners and Trash, its folders scanned once.
struct ScannedHome
{
    explicit ScannedHome(const TemporaryUserHome &home)
        : files(
              LargeFilesSeams::live(home.path()), home.path(), [] { return FullDiskAccessStatus::granted; },
              moves)
    {
        // 1 MB means 1,000,000 bytes here, so the test files of 1,200,000 and 1,500,000 bytes pass
        // both thresholds, which they would not at the defaults of 100 and 10 MB.
        files.setMinSizeMB(1);
        files.setMinDuplicateSizeMB(1);
        // Blocks until the three scans have returned, so a test can read the lists right after
        // construction.
        QCoro::waitFor(files.scanAll());
    }

    // Reviews what the current tab has selected, confirms every line and moves it.
    TrashOperationResult removeSelection()
    {
        files.prepareTrashReview();
        const std::optional<FileTrashPlan> plan = files.takeTrashPlan();
        // An absent plan and a move that returns nothing both come back as an empty result, with
        // no moved URLs and no failures. The callers expect at least one of either, so they still
        // fail in that case.
        if (!plan)
            return {};
        return QCoro::waitFor(files.moveReviewedItemsToTrash(*plan)).value_or(TrashOperationResult());
    }

    // Declared before files because members are built in that order and files receives it in its
    // constructor; it is also destroyed after files.
    MovesInProgress moves;
    LargeFilesViewModel files;
};

// The live scanners and Trash over a temporary home that the environment names as the user's.
TEST(LargeFilesRoundTripTest, ASelectedOldFileGoesToTheTrashAndLeavesEveryList)
{
    const TemporaryUserHome home;
    const QString video = home.writeFile(QStringLiteral("Downloads/Old Trip.mov"), 2'000'000);
    const QDateTime longAgo = QDateTime::currentDateTime().addDays(-400);
    SampleHomeBuilder::setDates(video, longAgo, longAgo);
    // These two keep today's dates, so they form a duplicate group without entering the old-file
    // list, where the video has to be the one entry.
    home.writeFile(QStringLiteral("Documents/copy one.bin"), 1'500'000, 'd');
    home.writeFile(QStringLiteral("Downloads/copy two.bin"), 1'500'000, 'd');

    MovesInProgress moves;
    LargeFilesViewModel files(
        LargeFilesSeams::live(home.path()), home.path(), [] { return FullDiskAccessStatus::granted; }, moves);
    files.setMinSizeMB(1);
    files.setMinDuplicateSizeMB(1);
    QCoro::waitFor(files.scanAll());
    ASSERT_EQ(files.filteredStaleFiles().size(), 1);
    EXPECT_EQ(files.filteredStaleFiles().first().url, video);
    EXPECT_EQ(files.duplicateGroups().size(), 1);

    files.toggleStaleFileSelection(video);
    files.prepareTrashReview();
    const std::optional<FileTrashPlan> plan = files.takeTrashPlan();
    ASSERT_TRUE(plan.has_value());
    const std::optional<TrashOperationResult> result = QCoro::waitFor(files.moveReviewedItemsToTrash(*plan));

    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->failures.isEmpty());
    EXPECT_EQ(result->trashedURLs, QStringList{video});
    EXPECT_FALSE(QFileInfo::exists(video));
    EXPECT_TRUE(QFileInfo::exists(home.trashFolder() + QStringLiteral("/files/Old Trip.mov")));
    // The lists have to drop the moved file by themselves, as no further scan is started here. The
    // duplicate group stays, since neither of its copies was moved.
    EXPECT_TRUE(files.staleFiles().isEmpty());
    EXPECT_EQ(files.filteredStaleFilesModel()->count(), 0);
    EXPECT_EQ(files.duplicateGroups().size(), 1);
    EXPECT_EQ(files.statusBannerIsError(), false);
}

// The copy a removal of the extra copies leaves as the original is checked before they go: when it is no
// longer the file that was read, the bytes would live on in the Trash alone.
TEST(LargeFilesRoundTripTest, ExtraCopiesStayWhenTheCopyKeptChangedSinceTheScan)
{
    // Each case leaves different traces at the original's path: no file at all, the same size with
    // new content, another file under the same name, or the same file at 1,500,004 bytes.
    const struct
    {
        const char *change;
        std::function<bool(const QString &original)> apply;
    } cases[] = {
        {"removed", [](const QString &original) { return QFile::remove(original); }},
        {"rewritten in place",
         [](const QString &original) {
             // ReadWrite does not truncate, so one byte written at the start turns the first 'c'
             // into 'o' and leaves the size at 1,500,000. A check of the size alone would miss
             // this case.
             QFile file(original);
             return file.open(QIODevice::ReadWrite) && file.write("o") == 1;
         }},
        {"renamed over",
         [](const QString &original) {
             // Uses the system's rename because QFile::rename refuses a target that exists. Bytes
             // still buffered at that moment reach the same file when it closes on return, now
             // under the original's name.
             const QString other = original + QStringLiteral(".new");
             QFile file(other);
             return file.open(QIODevice::WriteOnly) && file.write("other") == 5 &&
                    ::rename(QFile::encodeName(other).constData(), QFile::encodeName(original).constData()) ==
                        0;
         }},
        {"grown", [](const QString &original) { return append(original, "more"); }},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.change);
        // A new home for each case keeps one case's changed files and Trash out of the next.
        const TemporaryUserHome home;
        const QStringList copies{writeOldFile(home, QStringLiteral("Documents/a.bin"), 1'500'000, 'c'),
                                 writeOldFile(home, QStringLiteral("Downloads/b.bin"), 1'500'000, 'c'),
                                 writeOldFile(home, QStringLiteral("Desktop/c.bin"), 1'500'000, 'c')};
        ScannedHome scanned(home);
        ASSERT_EQ(scanned.files.duplicateGroups().size(), 1);
        // A copy of the group, so its URLs can still be checked after the move, whatever that does
        // to the view model's list.
        const DuplicateFileGroup group = scanned.files.duplicateGroups().first();
        ASSERT_TRUE(group.copies.first().isSuggestedOriginal);
        scanned.files.setSelectedTab(LargeFilesTab::duplicates);
        scanned.files.setExtraCopiesSelected(true);
        ASSERT_TRUE(each.apply(group.copies.first().url));

        const TrashOperationResult result = scanned.removeSelection();

        EXPECT_TRUE(result.trashedURLs.isEmpty());
        // Three copies less the one kept leave two to move, and each is refused with its own
        // failure.
        EXPECT_EQ(reasonsOf(result), QStringList(2, keptCopyChanged));
        for (const DuplicateFileCopy &copy : group.copies.sliced(1))
            EXPECT_EQ(contents(copy.url), QByteArray(1'500'000, 'c')) << copy.url.toStdString();
        // Also holds when the folder was never created, since a missing folder lists no entries.
        EXPECT_TRUE(QDir(home.trashFolder() + QStringLiteral("/files")).isEmpty());
    }
}

// One copy staying behind unchanged is enough, whichever it is; and a group ticked whole goes whole.
TEST(LargeFilesRoundTripTest, CopiesGoWhileOneCopyStayingIsTheFileReadOrWhenTheWholeGroupIsTicked)
{
    const TemporaryUserHome home;
    writeOldFile(home, QStringLiteral("Documents/a.bin"), 1'500'000, 'c');
    writeOldFile(home, QStringLiteral("Downloads/b.bin"), 1'500'000, 'c');
    writeOldFile(home, QStringLiteral("Desktop/c.bin"), 1'500'000, 'c');
    writeOldFile(home, QStringLiteral("Documents/x.bin"), 1'200'000, 'x');
    writeOldFile(home, QStringLiteral("Downloads/y.bin"), 1'200'000, 'x');
    ScannedHome scanned(home);
    ASSERT_EQ(scanned.files.duplicateGroups().size(), 2);
    // Relies on the group of three being listed first; the check of its copy count stops the test
    // if the order differs.
    const DuplicateFileGroup three = scanned.files.duplicateGroups()[0];
    const DuplicateFileGroup two = scanned.files.duplicateGroups()[1];
    ASSERT_EQ(three.copies.size(), 3);
    scanned.files.setSelectedTab(LargeFilesTab::duplicates);
    // Of the three, the original changed and the second copy stays too; the pair is ticked whole.
    scanned.files.toggleDuplicateCopySelection(three.id, three.copies[2].id);
    // Duplicates arrive with nothing selected, so one toggle per copy selects it. With both
    // ticked, no copy of this pair stays behind to be compared.
    scanned.files.toggleDuplicateCopySelection(two.id, two.copies[0].id);
    scanned.files.toggleDuplicateCopySelection(two.id, two.copies[1].id);
    ASSERT_TRUE(append(three.copies[0].url, "more"));

    const TrashOperationResult result = scanned.removeSelection();

    EXPECT_TRUE(result.failures.isEmpty()) << reasonsOf(result).join(u'|').toStdString();
    // Compared as sets, because the order in which the items are moved doesn't matter here.
    EXPECT_EQ(QSet<QString>(result.trashedURLs.cbegin(), result.trashedURLs.cend()),
              (QSet<QString>{three.copies[2].url, two.copies[0].url, two.copies[1].url}));
    EXPECT_EQ(contents(three.copies[1].url), QByteArray(1'500'000, 'c'));
}

// An old installer is moved only while it is still the download the scan listed; a cache folder changes
// by nature and is judged by the guard alone.
TEST(LargeFilesRoundTripTest, AnInstallerReplacedSinceTheScanStaysWhileAChangedCacheGoes)
{
    const TemporaryUserHome home;
    // The installer at 6,000,000 bytes and the cache at 1,500,000 clear the minimums of 5,000,000
    // and 1,000,000 that LargeFilesScansTest expects for them.
    const QString installer = writeOldFile(home, QStringLiteral("Downloads/setup.dmg"), 6'000'000, 'o');
    const QString cache = home.makeFolder(QStringLiteral("Library/Caches/com.example.editor"));
    home.writeFile(QStringLiteral("Library/Caches/com.example.editor/cache.db"), 1'500'000);
    ScannedHome scanned(home);
    ASSERT_EQ(scanned.files.systemDataItems().size(), 2);
    scanned.files.setSelectedTab(LargeFilesTab::systemData);
    for (const SystemDataCategory category :
         {SystemDataCategory::oldInstallers, SystemDataCategory::userCaches}) {
        // The toggle would clear a category that is already selected. User caches arrive selected
        // and old installers don't, so an unconditional toggle would drop the cache.
        if (!scanned.files.areAllSelectedInCategory(category))
            scanned.files.toggleSelectAllInCategory(category);
    }
    // A new download of the same name takes the old one's place; the cache gains an entry.
    const QString download = home.writeFile(QStringLiteral("Downloads/setup.dmg.part"), 7'000'000, 'n');
    // The path stays the same while the file behind it becomes another one, so a check by path
    // alone would take the new download for the old installer.
    ASSERT_EQ(::rename(QFile::encodeName(download).constData(), QFile::encodeName(installer).constData()), 0);
    home.writeFile(QStringLiteral("Library/Caches/com.example.editor/more.db"), 4096);

    const TrashOperationResult result = scanned.removeSelection();

    EXPECT_EQ(result.trashedURLs, QStringList{cache});
    ASSERT_EQ(result.failures.size(), 1);
    EXPECT_EQ(result.failures.first().url, installer);
    EXPECT_EQ(result.failures.first().reason, QStringLiteral("Changed since the scan."));
    // The size tells the two apart: 7,000,000 bytes means that the new download is still in place.
    EXPECT_EQ(QFileInfo(installer).size(), 7'000'000);
}

} // namespace
} // namespace tovrel
