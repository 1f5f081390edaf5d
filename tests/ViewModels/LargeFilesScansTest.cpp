#include "ViewModels/LargeFilesViewModel.h"

#include "support/LargeFilesFixture.h"
#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"

#include <QSignalSpy>
#include <QUrl>

#include <gtest/gtest.h>

#include <limits>

namespace tovrel {
namespace {

using test::duplicateGroup;
using test::oldFile;
using test::processQueuedEvents;
using test::systemDataItem;
using test::urlsOf;

using LargeFilesScansTest = test::LargeFilesFixture;

TEST_F(LargeFilesScansTest, StartsEmptyWithTheDefaultsAndScansNothing)
{
    EXPECT_EQ(model.selectedTabForQml(), QStringLiteral("Large & Stale Files"));
    EXPECT_EQ(model.fullDiskAccessStatusForQml(), QStringLiteral("unknown"));
    EXPECT_EQ(model.minSizeMB(), 100);
    EXPECT_EQ(model.minDuplicateSizeMB(), 10);
    EXPECT_EQ(model.ageForQml(), 90);
    EXPECT_EQ(model.staleSortOrderForQml(), QStringLiteral("Largest Size"));
    EXPECT_FALSE(model.staleSortAscending());
    EXPECT_EQ(model.staleTypeFilterForQml(), QStringLiteral("All Types"));
    EXPECT_TRUE(model.customFolders().isEmpty());
    EXPECT_FALSE(model.customFolderErrorForQml().isValid());
    EXPECT_FALSE(model.isScanningStale() || model.isScanningDuplicates() || model.isScanningSystemData());
    EXPECT_FALSE(model.hasCompletedStaleScan() || model.hasCompletedSystemDataScan());
    EXPECT_FALSE(model.trashPlanForQml().isValid());
    EXPECT_FALSE(model.isMovingToTrash());
    EXPECT_EQ(model.systemDataCategoriesModel()->count(), 5);
    // The scanners add their names to this list when called, so an empty list shows that neither
    // building the view model nor reading its properties starts a scan.
    EXPECT_TRUE(calls.isEmpty());

    EXPECT_EQ(model.selectedTabOptions(),
              (QStringList{"Large & Stale Files", "Duplicate Files", "System Data"}));
    EXPECT_EQ(model.staleSortOrderOptions(),
              (QStringList{"Largest Size", "Untouched Age", "Name", "Folder", "File Type"}));
    EXPECT_EQ(model.staleTypeFilterOptions(), (QStringList{"All Types", "Videos", "Installers", "Archives",
                                                           "Audio", "Docs & PDFs", "Other"}));
    QStringList systemDataOrders;
    // Besides the order of the options, this checks that each text leads back to its own option,
    // so two options can't share one text.
    for (const SystemDataSortOption option : allCases<SystemDataSortOption>()) {
        systemDataOrders.append(rawValue(option));
        EXPECT_EQ(fromRawValue<SystemDataSortOption>(rawValue(option)), option);
    }
    EXPECT_EQ(systemDataOrders, (QStringList{"Largest Size", "Oldest Modified", "Name"}));

    // Values that match no option are ignored and the earlier one stays. "Duplicates" is not the
    // tab's text "Duplicate Files", "size" is the name in code and not "Largest Size", and 45 is
    // not one of the ages.
    model.setSelectedTabForQml(QStringLiteral("Duplicates"));
    model.setStaleSortOrderForQml(QStringLiteral("size"));
    model.setAgeForQml(45);
    EXPECT_EQ(model.selectedTab(), LargeFilesTab::staleFiles);
    EXPECT_EQ(model.staleSortOrder(), StaleFileSortOption::size);
    EXPECT_EQ(model.age(), UnusedAge::threeMonths);
}

TEST_F(LargeFilesScansTest, ScanAllChecksAccessThenAsksEachScannerWithTheCurrentSettings)
{
    // The status is unknown until a scan looks it up, so it is set before the first one. Being
    // denied does not hold the scans back: the three scanners are still called.
    access = FullDiskAccessStatus::denied;
    const QString projects = home.makeFolder(QStringLiteral("Projects"));
    model.setMinSizeMB(250);
    model.setMinDuplicateSizeMB(5);
    model.addCustomFolder(QUrl::fromLocalFile(projects)); // starts a full scan itself

    EXPECT_EQ(model.fullDiskAccessStatus(), FullDiskAccessStatus::denied);
    EXPECT_EQ(calls, (QStringList{"stale", "duplicates", "systemData"}));
    const auto &[staleRoots, minSize, staleDays, referenceDate, staleStop] = staleFiles.arguments(0);
    EXPECT_EQ(staleRoots, QStringList{projects});
    // Megabytes are decimal: 250 becomes 250 × 1,000,000 bytes, not a multiple of 1,048,576.
    EXPECT_EQ(minSize, 250'000'000);
    // The scanner is asked for files untouched for 30 days although the age setting is still at
    // 90, so the number passed is not the setting itself.
    EXPECT_EQ(staleDays, 30);
    EXPECT_EQ(referenceDate, now);
    const auto &[duplicateRoots, minDuplicateSize, duplicateStop] = duplicates.arguments(0);
    EXPECT_EQ(duplicateRoots, QStringList{projects});
    EXPECT_EQ(minDuplicateSize, 5'000'000);
    const auto &[systemDataRoots, minInstaller, minCacheFolder, systemDataStop] = systemData.arguments(0);
    EXPECT_EQ(systemDataRoots, QStringList{projects});
    EXPECT_EQ(minInstaller, 5'000'000);
    EXPECT_EQ(minCacheFolder, 1'000'000);
}

// A threshold whose byte count does not fit 64 bits stops at the nearest end of the range. Without
// that, the multiplication would overflow, which is undefined for signed integers.
TEST_F(LargeFilesScansTest, SizeThresholdsStopAtTheEndsOfTheRange)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    constexpr qint64 smallest = std::numeric_limits<qint64>::min();
    // The largest value is 9,223,372,036,854,775,807, so 9,223,372,036,854 MB still converts
    // exactly, to 9,223,372,036,854,000,000 bytes. One MB more would pass the end and gives the
    // largest value instead. Division rounds toward zero, so the last case takes one off to get
    // below the smallest value.
    const std::pair<qint64, qint64> cases[] = {{1, 1'000'000},
                                               {largest / 1'000'000, largest / 1'000'000 * 1'000'000},
                                               {largest / 1'000'000 + 1, largest},
                                               {largest, largest},
                                               {smallest / 1'000'000 - 1, smallest}};
    for (const auto &[megabytes, bytes] : cases) {
        model.setMinSizeMB(megabytes);
        model.setMinDuplicateSizeMB(megabytes);
        model.scanStaleFiles();
        model.scanDuplicates();
        // The scanners keep the calls of earlier rounds, so the latest one is at calls() - 1.
        EXPECT_EQ(std::get<1>(staleFiles.arguments(staleFiles.calls() - 1)), bytes) << megabytes;
        EXPECT_EQ(std::get<1>(duplicates.arguments(duplicates.calls() - 1)), bytes) << megabytes;
    }
}

TEST_F(LargeFilesScansTest, ASecondOldFileScanReplacesTheFirstWhichPublishesNothing)
{
    staleFiles.hold();
    QSignalSpy scanning(&model, &LargeFilesViewModel::isScanningStaleChanged);
    model.scanStaleFiles();
    model.scanStaleFiles();
    // The last element of the recorded arguments is the stop token. Starting the second scan
    // requests a stop on the first one's token and leaves its own untouched.
    EXPECT_TRUE(std::get<4>(staleFiles.arguments(0)).stop_requested());
    EXPECT_FALSE(std::get<4>(staleFiles.arguments(1)).stop_requested());

    // A scanner may still return a result after it was asked to stop, so the view model has to
    // discard what a replaced scan brings.
    staleFiles.finish(0, {.staleFiles = {oldFile("/h/Downloads/first.iso", 900, daysAgo(200))}});
    processQueuedEvents();
    EXPECT_TRUE(model.staleFiles().isEmpty());
    EXPECT_FALSE(model.hasCompletedStaleScan());
    EXPECT_TRUE(model.isScanningStale());
    // The replacement keeps the scanning state true throughout: one signal when the first scan
    // starts and a second when the last one ends, with no flicker in between.
    EXPECT_EQ(scanning.size(), 1);

    staleFiles.finish(1, {.staleFiles = {oldFile("/h/Downloads/second.iso", 800, daysAgo(200))},
                          .scannedFileCount = 12,
                          .permissionSkippedCount = 2,
                          .scanDuration = 1.5});
    processQueuedEvents();
    EXPECT_EQ(urlsOf(model.staleFiles()), QStringList{"/h/Downloads/second.iso"});
    EXPECT_EQ(model.scannedFileCount(), 12);
    EXPECT_EQ(model.permissionSkippedCount(), 2);
    EXPECT_EQ(model.lastScanDuration(), 1.5);
    EXPECT_TRUE(model.hasCompletedStaleScan());
    EXPECT_FALSE(model.isScanningStale());
    EXPECT_EQ(scanning.size(), 2);
}

TEST_F(LargeFilesScansTest, EachCompletedFlagTurnsTrueWithItsKindsFirstPublishEvenAnEmptyOne)
{
    systemData.hold();
    staleFiles.hold();
    // The returned task is dropped on purpose: a QCoro task starts at once and keeps running
    // without its handle. This makes System Data call 0, and the next line makes call 1.
    model.scanAll();
    model.scanSystemData(); // replaces the first System Data scan
    systemData.finish(0, {systemDataItem(SystemDataCategory::userCaches, "/h/Library/Caches/a", 10)});
    processQueuedEvents();
    EXPECT_FALSE(model.hasCompletedSystemDataScan());
    EXPECT_FALSE(model.hasCompletedStaleScan());

    // An empty result is still a result. The flag tells "scanned and found nothing" from "not
    // scanned yet", which the empty list alone can't.
    systemData.finish(1, {});
    processQueuedEvents();
    EXPECT_TRUE(model.hasCompletedSystemDataScan());
    EXPECT_FALSE(model.isScanningSystemData());
    EXPECT_FALSE(model.hasCompletedStaleScan());
    EXPECT_TRUE(model.isScanningStale());

    staleFiles.finish(0, {});
    processQueuedEvents();
    EXPECT_TRUE(model.hasCompletedStaleScan());
}

TEST_F(LargeFilesScansTest, ScanAllReturnsOnlyWhenAllThreeKindsHaveReturned)
{
    // The other two scanners are not held, so duplicates is the one scan that scanAll still waits
    // for.
    duplicates.hold();
    bool returned = false;
    // The view model and the flag are passed as parameters, not captured. The lambda is gone at
    // the end of this statement while its coroutine is still suspended, and captures would go with
    // it; the references lead to objects that outlive the coroutine.
    [](LargeFilesViewModel &files, bool &done) -> QCoro::Task<> {
        co_await files.scanAll();
        done = true;
    }(model, returned);
    processQueuedEvents();
    EXPECT_FALSE(returned);
    duplicates.finish(0, {});
    processQueuedEvents();
    EXPECT_TRUE(returned);
}

TEST_F(LargeFilesScansTest, ARemovalDuringAScanMakesItScanAgainUntilNoneOverlaps)
{
    duplicates.hold();
    const DuplicateFileGroup before = duplicateGroup("aa", 50, {"/h/Documents/a.bin", "/h/Desktop/a.bin"});
    const DuplicateFileGroup after = duplicateGroup("bb", 60, {"/h/Documents/b.bin", "/h/Desktop/b.bin"});
    model.scanDuplicates();

    // Each round removes something while call number attempt is running, so its result may list
    // files that have gone. It is discarded and a new scan begins: two calls after the first
    // round, three after the second. The moved file is in neither group, so a removal elsewhere
    // counts too.
    for (qsizetype attempt = 0; attempt < 2; ++attempt) {
        model.reconcileTrashedURLs({QStringLiteral("/h/Downloads/moved.zip")});
        duplicates.finish(attempt, {before});
        processQueuedEvents();
        EXPECT_EQ(duplicates.calls(), attempt + 2);
        EXPECT_TRUE(model.duplicateGroups().isEmpty());
        EXPECT_TRUE(model.isScanningDuplicates());
    }
    model.reconcileTrashedURLs({}); // moved nothing: no reason to scan again
    // Nothing was moved during call 2, so its result is published and no fourth call follows.
    duplicates.finish(2, {after});
    processQueuedEvents();
    EXPECT_EQ(duplicates.calls(), 3);
    EXPECT_EQ(model.duplicateGroups().size(), 1);
    EXPECT_EQ(model.duplicateGroups().first().id, QStringLiteral("bb"));
    EXPECT_FALSE(model.isScanningDuplicates());
}

TEST_F(LargeFilesScansTest, AnOldFileScanAgainAcrossARemovalTakesTheDateAfresh)
{
    staleFiles.hold();
    model.scanStaleFiles();
    model.reconcileTrashedURLs({QStringLiteral("/h/Downloads/moved.zip")});
    const QDateTime first = now;
    // The clock moves on while the first scan is open. The repeated scan has to read it again, or
    // it would judge ages by a date 90 seconds old.
    now = now.addSecs(90);
    staleFiles.finish(0, {});
    processQueuedEvents();
    ASSERT_EQ(staleFiles.calls(), 2);
    EXPECT_EQ(std::get<3>(staleFiles.arguments(0)), first);
    EXPECT_EQ(std::get<3>(staleFiles.arguments(1)), now);
    // The repeated scan is still held, and the first one's result was discarded, so nothing has
    // been published yet.
    EXPECT_FALSE(model.hasCompletedStaleScan());
}

TEST_F(LargeFilesScansTest, ScanAllReplacesARunningSystemDataScanWithTheCurrentFolders)
{
    systemData.hold();
    model.scanSystemData();
    const QString projects = home.makeFolder(QStringLiteral("Projects"));
    // Adding a folder starts a full scan, which makes System Data call 1 while call 0 is still
    // open with the old folders.
    model.addCustomFolder(QUrl::fromLocalFile(projects));
    ASSERT_EQ(systemData.calls(), 2);
    EXPECT_TRUE(std::get<3>(systemData.arguments(0)).stop_requested());
    EXPECT_EQ(std::get<0>(systemData.arguments(1)), QStringList{projects});

    // The newer scan finishes first and the replaced one after it, so a view model that simply
    // kept the latest arrival would end up with the old list.
    systemData.finish(1, {systemDataItem(SystemDataCategory::userCaches, "/h/Library/Caches/new", 10)});
    systemData.finish(0, {systemDataItem(SystemDataCategory::userCaches, "/h/Library/Caches/old", 10)});
    processQueuedEvents();
    EXPECT_EQ(urlsOf(model.systemDataItems()), QStringList{"/h/Library/Caches/new"});
}

TEST_F(LargeFilesScansTest, ASettingChangedDuringAScanReachesOnlyTheNextOne)
{
    staleFiles.hold();
    model.scanStaleFiles();
    model.setMinSizeMB(500);
    staleFiles.finish(0, {});
    processQueuedEvents();
    model.scanStaleFiles();
    // The threshold is read when a scan starts: the first keeps the default of 100 MB although the
    // setting changed while it ran.
    EXPECT_EQ(std::get<1>(staleFiles.arguments(0)), 100'000'000);
    EXPECT_EQ(std::get<1>(staleFiles.arguments(1)), 500'000'000);
}

TEST_F(LargeFilesScansTest, DuplicatesArriveWithNothingSelected)
{
    DuplicateFileGroup group =
        duplicateGroup("aa", 50, {"/h/Documents/a.bin", "/h/Desktop/a.bin", "/h/Movies/a.bin"});
    // The copies come in marked as selected to show that the view model clears the marks when it
    // publishes them.
    for (DuplicateFileCopy &copy : group.copies) {
        copy.isSelected = true;
    }
    publishDuplicates({group});
    EXPECT_TRUE(model.selectedDuplicateCopies().isEmpty());
    // The first copy of a group counts as the original, so the extra copies are the other two.
    EXPECT_EQ(urlsOf(model.extraCopies()), (QStringList{"/h/Desktop/a.bin", "/h/Movies/a.bin"}));

    // Selects the original by hand. Selecting the extra copies afterwards has to clear it again,
    // or the whole group would be ticked and no copy would stay.
    model.toggleDuplicateCopySelection(QStringLiteral("aa"), QStringLiteral("/h/Documents/a.bin"));
    model.setExtraCopiesSelected(true);
    EXPECT_EQ(urlsOf(model.selectedDuplicateCopies()), (QStringList{"/h/Desktop/a.bin", "/h/Movies/a.bin"}));
    model.setExtraCopiesSelected(false);
    EXPECT_TRUE(model.selectedDuplicateCopies().isEmpty());
}

TEST_F(LargeFilesScansTest, SystemDataArrivesWithExactlyTheSafeJunkSelected)
{
    // One item for each of the five categories, so what is selected afterwards shows how each
    // category is treated.
    QList<SystemDataItem> found = {
        systemDataItem(SystemDataCategory::userCaches, "/h/Library/Caches/com.example.editor", 400),
        systemDataItem(SystemDataCategory::oldInstallers, "/h/Downloads/Setup.dmg", 300),
        systemDataItem(SystemDataCategory::xcodeDerivedData, "/h/Library/Developer/Xcode/DerivedData/App",
                       200),
        systemDataItem(SystemDataCategory::developerCaches, "/h/.npm/_cacache", 100),
        systemDataItem(SystemDataCategory::iosBackups, "/h/Library/Application Support/MobileSync/Backup/1",
                       50),
    };
    // Marks an old installer and a backup, two kinds that must not arrive selected, and leaves the
    // others unmarked. A view model that took over the scanner's marks would get both halves
    // wrong.
    found[1].isSelected = found[4].isSelected = true; // the scanner's proposal does not count
    publishSystemData(found);

    auto selected = [this] {
        QStringList urls;
        for (const SystemDataItem &item : model.systemDataItems()) {
            if (item.isSelected) {
                urls.append(item.url);
            }
        }
        return urls;
    };
    const QStringList safe{"/h/Library/Caches/com.example.editor",
                           "/h/Library/Developer/Xcode/DerivedData/App", "/h/.npm/_cacache"};
    EXPECT_EQ(selected(), safe);
    EXPECT_EQ(urlsOf(model.safeSystemJunkItems()), safe);
    // Four of the five: the backup is listed with the System Data but does not count as junk.
    EXPECT_EQ(model.junkItems().size(), 4);

    // The two toggles work in opposite directions: no installer was selected, so that category
    // gets selected, while the caches were selected and get cleared. selectAllSafeSystemJunk has
    // to undo both, so it also clears items outside its set.
    model.toggleSelectAllInCategory(SystemDataCategory::oldInstallers);
    model.toggleSelectAllInCategory(SystemDataCategory::userCaches);
    model.selectAllSafeSystemJunk();
    EXPECT_EQ(selected(), safe);

    // A new result replaces the earlier list instead of adding to it, which leaves the backup
    // alone.
    publishSystemData({found[4]});
    EXPECT_TRUE(model.junkItems().isEmpty());
    EXPECT_EQ(model.systemDataItems().size(), 1);
}

TEST_F(LargeFilesScansTest, AfterStopAllNoScanStartsOrPublishes)
{
    staleFiles.hold();
    model.scanStaleFiles();
    // Stops for good: the running scan gets its stop request, its late result is dropped, and the
    // later scanAll doesn't reach any scanner, so the call list still holds the one entry from
    // before.
    model.stopAll();
    EXPECT_TRUE(std::get<4>(staleFiles.arguments(0)).stop_requested());
    staleFiles.finish(0, {.staleFiles = {oldFile("/h/Downloads/a.iso", 900, daysAgo(200))}});
    processQueuedEvents();
    model.scanAll();
    EXPECT_EQ(calls, QStringList{"stale"});
    EXPECT_TRUE(model.staleFiles().isEmpty());
    EXPECT_FALSE(model.hasCompletedStaleScan());
}

TEST_F(LargeFilesScansTest, ARunningScanPublishesNothingOnceTheViewModelIsGone)
{
    staleFiles.hold();
    // Built here instead of using the fixture's model, because it has to be destroyed while its
    // scan is open.
    auto files = std::make_unique<LargeFilesViewModel>(
        seams(), home.path(), [] { return FullDiskAccessStatus::granted; }, movesInProgress,
        [this] { return now; });
    files->scanStaleFiles();
    // Destroying the view model requests a stop, but the scan's coroutine stays suspended until
    // the scanner returns. It then has to notice that the view model is gone before touching any
    // of its members.
    files.reset();
    staleFiles.finish(0, {});
    processQueuedEvents(); // resumes with nothing to publish into
    EXPECT_TRUE(std::get<4>(staleFiles.arguments(0)).stop_requested());
}

} // namespace
} // namespace tovrel
