/*
 * Checks the way from ticked items to the Trash: preparing a plan, taking it, moving it and
 * removing what was moved from the lists, plus the folders a user adds to the scan. A plan is
 * built from the ticks on the selected tab, held by the model until it is taken, and then passed
 * to the move, so the tests must select before they prepare. The fixture's fake trash either
 * answers at once or holds a call open, which lets a test look at the model in the middle of a
 * move. Events must be processed before a result is read.
 */
#include "ViewModels/LargeFilesViewModel.h"

#include "ViewModels/Gadgets/FileTrashPlanGadget.h"
#include "ViewModels/MovedLocations.h"
#include "support/LargeFilesFixture.h"
#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"

#include <QSignalSpy>
#include <QUrl>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::duplicateGroup;
using test::oldFile;
using test::processQueuedEvents;
using test::systemDataItem;
using test::urlsOf;

// One text field of every line, in line order.
QStringList lineTexts(const QList<PlannedTrashPreviewItem> &lines, QString PlannedTrashPreviewItem::*field)
{
    QStringList texts;
    for (const PlannedTrashPreviewItem &line : lines) {
        // The caller picks the member through the pointer, so one loop serves both the paths and
        // the categories.
        texts.append(line.*field);
    }
    return texts;
}

QStringList linePaths(const QList<PlannedTrashPreviewItem> &lines)
{
    return lineTexts(lines, &PlannedTrashPreviewItem::path);
}

QStringList lineCategories(const QList<PlannedTrashPreviewItem> &lines)
{
    return lineTexts(lines, &PlannedTrashPreviewItem::category);
}

TEST(MovedLocationsTest, ALocationIsMovedWithItselfOrAFolderAboveItButNeverWithTheRoot)
{
    // Locations are cleaned before they are compared: the trailing slash and the "/./" make no
    // difference. The root entry has no effect, otherwise every path, /etc/hosts included, would
    // count as moved.
    const MovedLocations moved({QStringLiteral("/h/Library/Caches/app/"),
                                QStringLiteral("/h/Downloads/./a.zip"), QStringLiteral("/")});
    struct Case
    {
        const char *location;
        bool isMoved;
    };
    // A match needs whole path components. /h/Library/Caches/apple merely begins with the same
    // letters as the moved folder app, so it stays. The path with ".." cleans to
    // /h/Downloads/a.zip and counts as moved.
    const Case cases[] = {
        {"/h/Library/Caches/app", true},
        {"/h/Library/Caches/app/deep/file.db", true},
        {"/h/Library/Caches/apple", false},
        {"/h/Downloads/a.zip", true},
        {"/h/Downloads/b.zip", false},
        {"/h/Downloads/../Downloads/a.zip", true},
        {"/etc/hosts", false},
        {"/", false},
    };
    for (const Case &each : cases) {
        EXPECT_EQ(moved.contains(QString::fromUtf8(each.location)), each.isMoved) << each.location;
    }
}

TEST(FileTrashPlanTest, OperationsFollowTheLinesAndExcludingMakesANewPlan)
{
    // Each line is given as id, display name, path, size in bytes and category.
    const FileTrashPlan plan{
        .id = QUuid::createUuid(),
        .items = {{QUuid::createUuid(), "a", "/h/Downloads/a.zip", 30, "Stale File (100d)"},
                  {QUuid::createUuid(), "b", "/h/Downloads/b.zip", 20, "Stale File (100d)"},
                  {QUuid::createUuid(), "c", "/h/Downloads/c.zip", 10, "Stale File (100d)"}},
        .context = StaleFileContext{.customAllowedRoots = {"/h/Projects"}}};

    // There is one operation for each line, in the same order, and each carries the context of the
    // plan, so the folders allowed for the plan travel with every file. Plain files have no bundle
    // identifier.
    const QList<TrashOperationItem> operations = plan.operations();
    ASSERT_EQ(operations.size(), 3);
    EXPECT_EQ(operations[1].url, QStringLiteral("/h/Downloads/b.zip"));
    EXPECT_EQ(operations[1].sizeBytes, 20);
    EXPECT_FALSE(operations[1].bundleIdentifier.has_value());
    ASSERT_TRUE(std::holds_alternative<StaleFileContext>(operations[1].context));
    EXPECT_EQ(std::get<StaleFileContext>(operations[1].context).customAllowedRoots,
              QStringList{"/h/Projects"});

    // Excluding leaves the original plan alone and returns one with a new id. The remaining lines
    // are unchanged, their own ids included, and the context is kept.
    const FileTrashPlan confirmed = plan.excluding({QStringLiteral("/h/Downloads/b.zip")});
    EXPECT_NE(confirmed.id, plan.id);
    EXPECT_EQ(linePaths(confirmed.items), (QStringList{"/h/Downloads/a.zip", "/h/Downloads/c.zip"}));
    EXPECT_EQ(confirmed.items[0], plan.items[0]);
    EXPECT_TRUE(std::holds_alternative<StaleFileContext>(confirmed.context));
}

// Adds the steps that the tests share: prepare and take a plan, start a move, and wait for its
// result.
class LargeFilesRemovalTest : public test::LargeFilesFixture
{
protected:
    // Taking the plan empties the model, so a later look at trashPlan() needs another
    // prepareTrashReview(). An ASSERT cannot be used in a function that returns a value, so a
    // missing plan is reported and an empty one returned instead of reading an empty optional.
    FileTrashPlan preparedPlan()
    {
        model.prepareTrashReview();
        std::optional<FileTrashPlan> plan = model.takeTrashPlan();
        EXPECT_TRUE(plan.has_value());
        return plan.value_or(FileTrashPlan{});
    }

    // Starts a move whose result lands in `result` when it ends.
    void startMove(FileTrashPlan plan, std::optional<TrashOperationResult> &result)
    {
        // The lambda takes parameters and captures nothing, because a coroutine outlives the
        // temporary closure and its captures would be gone after the first suspension. The plan is
        // copied or moved into the coroutine, but the model and result are references and must
        // live until the move ends.
        [](LargeFilesViewModel &files, FileTrashPlan confirmed,
           std::optional<TrashOperationResult> &out) -> QCoro::Task<> {
            out = co_await files.moveReviewedItemsToTrash(std::move(confirmed));
        }(model, std::move(plan), result);
    }

    // A move that the fake trash answers at once.
    std::optional<TrashOperationResult> moveAndWait(FileTrashPlan plan)
    {
        // This local is written by the coroutine, so use the helper only where the move ends while
        // the queued events run. For a held move, call startMove with a result owned by the test.
        // An empty return means the move was refused.
        std::optional<TrashOperationResult> result;
        startMove(std::move(plan), result);
        processQueuedEvents();
        return result;
    }
};

TEST_F(LargeFilesRemovalTest, WithNothingSelectedThePreviousPlanStays)
{
    publishStaleFiles({oldFile("/h/Downloads/a.zip", 300, daysAgo(124))});
    model.prepareTrashReview();
    EXPECT_FALSE(model.trashPlan().has_value());

    // Ticking, preparing and then unticking leaves a plan in place while nothing is selected.
    // Preparing again must not replace or clear it, which the unchanged id shows.
    model.toggleStaleFileSelection(QStringLiteral("/h/Downloads/a.zip"));
    model.prepareTrashReview();
    ASSERT_TRUE(model.trashPlan().has_value());
    const QUuid first = model.trashPlan()->id;
    model.toggleStaleFileSelection(QStringLiteral("/h/Downloads/a.zip"));
    model.prepareTrashReview();
    EXPECT_EQ(model.trashPlan()->id, first);

    // Taking the plan clears it for C++ and QML alike, with a single notification.
    QSignalSpy changed(&model, &LargeFilesViewModel::trashPlanChanged);
    EXPECT_EQ(model.takeTrashPlan()->id, first);
    EXPECT_FALSE(model.trashPlan().has_value());
    EXPECT_FALSE(model.trashPlanForQml().isValid());
    EXPECT_EQ(changed.size(), 1);
}

TEST_F(LargeFilesRemovalTest, OldFileLinesAreTheShownSelectionLargestFirstWithTheirDays)
{
    publishStaleFiles({oldFile("/h/Documents/report.pdf", 100, daysAgo(124)),
                       oldFile("/h/Downloads/hidden.zip", 900, daysAgo(200)),
                       oldFile("/h/Documents/same-a.pdf", 300, daysAgo(150)),
                       oldFile("/h/Documents/same-b.pdf", 300, daysAgo(100))});
    // Sorting the list by name shows that the lines of the plan are ordered by size on their own,
    // not in the order on screen.
    model.setStaleSortOrder(StaleFileSortOption::name);
    for (const StaleFileItem &file : model.staleFiles()) {
        model.toggleStaleFileSelection(file.url);
    }
    // All four files are ticked before this search hides hidden.zip. With 900 bytes it would be
    // the first line if hidden ticks were counted.
    model.setStaleSearchText(QStringLiteral("Documents"));

    const FileTrashPlan plan = preparedPlan();
    EXPECT_EQ(linePaths(plan.items),
              (QStringList{"/h/Documents/same-a.pdf", "/h/Documents/same-b.pdf", "/h/Documents/report.pdf"}));
    // The number of days in each category follows its own file through the sorting: 150 and 100
    // for the two 300-byte files, then 124 for the report.
    EXPECT_EQ(lineCategories(plan.items),
              (QStringList{"Stale File (150d)", "Stale File (100d)", "Stale File (124d)"}));
    EXPECT_EQ(plan.items[2].displayName, QStringLiteral("report.pdf"));
    EXPECT_EQ(plan.items[2].sizeBytes, 100);
    EXPECT_NE(plan.items[0].id, plan.items[1].id);
    ASSERT_TRUE(std::holds_alternative<StaleFileContext>(plan.context));
    EXPECT_TRUE(std::get<StaleFileContext>(plan.context).customAllowedRoots.isEmpty());
}

TEST_F(LargeFilesRemovalTest, ATickedOriginalIsALineUnderTheOldFileContextWithTheAddedFolders)
{
    const QString projects = home.makeFolder(QStringLiteral("Projects"));
    model.addCustomFolder(QUrl::fromLocalFile(projects));
    DuplicateFileGroup group =
        duplicateGroup("aa", 50, {projects + "/a.bin", "/h/Desktop/a.bin", "/h/Movies/a.bin"});
    // Only the third copy gets an identity, so the test can tell an identity that was carried over
    // from one that was never there.
    group.copies[2].identity = FileIdentity{1, 2, 50, 3, 4};
    publishDuplicates({group});
    // This is the first copy, the group's original. It can be ticked like any other, and leaving
    // Desktop unticked keeps one copy behind.
    model.toggleDuplicateCopySelection(QStringLiteral("aa"), projects + "/a.bin");
    model.toggleDuplicateCopySelection(QStringLiteral("aa"), QStringLiteral("/h/Movies/a.bin"));
    model.setSelectedTab(LargeFilesTab::duplicates);

    const FileTrashPlan plan = preparedPlan();
    EXPECT_EQ(linePaths(plan.items), (QStringList{projects + "/a.bin", "/h/Movies/a.bin"}));
    EXPECT_EQ(lineCategories(plan.items), (QStringList{"Original Copy", "Exact Duplicate"}));
    ASSERT_TRUE(std::holds_alternative<StaleFileContext>(plan.context));
    // The added folder goes into the plan as an allowed root, in the same context type that old
    // files use.
    EXPECT_EQ(std::get<StaleFileContext>(plan.context).customAllowedRoots, QStringList{projects});
    // Each copy is moved only while it is still the file offered.
    const QList<TrashOperationItem> operations = plan.operations();
    EXPECT_EQ(operations[0].offeredIdentity, std::nullopt);
    EXPECT_EQ(operations[1].offeredIdentity, group.copies[2].identity);
    // And only while a copy staying behind is still the file read: the one no line takes, and any line the
    // panel leaves out; a group taken whole keeps none.
    const OfferedFile desktop{.path = "/h/Desktop/a.bin", .identity = std::nullopt};
    const OfferedFile movies{.path = "/h/Movies/a.bin", .identity = group.copies[2].identity};
    EXPECT_EQ(operations[0].keptCopies, QList<OfferedFile>{desktop});
    EXPECT_EQ(operations[1].keptCopies, QList<OfferedFile>{desktop});
    // Leaving the Movies line out means that copy stays as well, so the kept copies of the
    // remaining operation grow from Desktop alone to Desktop and Movies.
    EXPECT_EQ(plan.excluding({movies.path}).operations()[0].keptCopies,
              (QList<OfferedFile>{desktop, movies}));
    // Now all three copies are ticked. The earlier plan was already taken, so the loop prepares a
    // new one, in which no copy stays behind.
    model.toggleDuplicateCopySelection(QStringLiteral("aa"), desktop.path);
    for (const TrashOperationItem &operation : preparedPlan().operations())
        EXPECT_TRUE(operation.keptCopies.isEmpty()) << operation.url.toStdString();
}

TEST_F(LargeFilesRemovalTest, SystemDataLinesCarryTheirCategoryAndTheSystemDataContext)
{
    publishSystemData({systemDataItem(SystemDataCategory::iosBackups,
                                      "/h/Library/Application Support/MobileSync/Backup/1", 700),
                       systemDataItem(SystemDataCategory::userCaches, "/h/Library/Caches/x", 40)});
    model.toggleSelectAllInCategory(SystemDataCategory::iosBackups);
    model.setSelectedTab(LargeFilesTab::systemData);

    const FileTrashPlan plan = preparedPlan();
    // The cache is in the plan without a toggle because it arrives ticked. The 700-byte backup
    // comes before the 40-byte cache.
    EXPECT_EQ(lineCategories(plan.items), (QStringList{"iOS / iPadOS Device Backups", "User App Caches"}));
    // The display name is the last component of the path, here the folder "1".
    EXPECT_EQ(plan.items[0].displayName, QStringLiteral("1"));
    EXPECT_TRUE(std::holds_alternative<SystemDataCulpritContext>(plan.context));

    // The first plan has been taken, so another must be prepared before QML has one to read.
    model.prepareTrashReview();
    const FileTrashPlanGadget gadget = model.trashPlanForQml().value<FileTrashPlanGadget>();
    EXPECT_EQ(gadget.items().size(), 2);
}

TEST_F(LargeFilesRemovalTest, AMoveReconcilesReportsAndHoldsAMoveToken)
{
    publishStaleFiles({oldFile("/h/Downloads/a.zip", 2'000'000, daysAgo(100)),
                       oldFile("/h/Downloads/b.zip", 1'500'000, daysAgo(100))});
    model.toggleSelectAllFilteredStaleFiles();
    const FileTrashPlan plan = preparedPlan();
    // Holding the fake keeps the call open until finish() below, so the state during the move can
    // be checked.
    moveToTrash.hold();

    std::optional<TrashOperationResult> result;
    startMove(plan, result);
    EXPECT_TRUE(model.isMovingToTrash());
    // The model also reports the move to the shared tracker, and must release it again at the end,
    // as the checks after finish() show.
    EXPECT_TRUE(movesInProgress.isMoving());
    // Preparing during a move has no effect, even though both files are still ticked.
    model.prepareTrashReview();
    EXPECT_FALSE(model.trashPlan().has_value());
    EXPECT_FALSE(moveAndWait(plan).has_value()); // a second move while one runs
    // The second attempt was turned away before it reached the trash, so just the first call is
    // recorded.
    EXPECT_EQ(moveToTrash.calls(), 1);
    const QList<TrashOperationItem> &operations = std::get<0>(moveToTrash.arguments(0));
    EXPECT_EQ(urlsOf(operations), (QStringList{"/h/Downloads/a.zip", "/h/Downloads/b.zip"}));

    TrashOperationResult moved;
    moved.trashedURLs = {QStringLiteral("/h/Downloads/a.zip"), QStringLiteral("/h/Downloads/b.zip")};
    // 2,000,000 + 1,500,000 bytes appear as 3.5 MB in the banner, which means decimal units.
    moved.freedBytes = 3'500'000;
    moveToTrash.finish(0, moved);
    processQueuedEvents();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->trashedURLs, moved.trashedURLs);
    EXPECT_FALSE(model.isMovingToTrash());
    EXPECT_FALSE(movesInProgress.isMoving());
    EXPECT_TRUE(model.staleFiles().isEmpty());
    EXPECT_EQ(model.statusBannerMessage(), QStringLiteral("Moved 2 item(s) to Trash (3.5 MB)."));
    EXPECT_FALSE(model.statusBannerIsError());
}

TEST_F(LargeFilesRemovalTest, AMoveWithFailuresKeepsTheFailedItemsAndNamesTheFirstReason)
{
    publishStaleFiles({oldFile("/h/Downloads/a.zip", 2'000'000, daysAgo(100)),
                       oldFile("/h/Downloads/b.zip", 1'500'000, daysAgo(100)),
                       oldFile("/h/Downloads/c.zip", 1'000'000, daysAgo(100))});
    model.toggleSelectAllFilteredStaleFiles();
    TrashOperationResult partly;
    // One file moves and two fail. The banner counts both failures but gives only the reason of
    // the first.
    partly.trashedURLs = {QStringLiteral("/h/Downloads/a.zip")};
    partly.freedBytes = 2'000'000;
    partly.failures = {
        {QStringLiteral("/h/Downloads/b.zip"), QStringLiteral("Item no longer exists on disk.")},
        {QStringLiteral("/h/Downloads/c.zip"), QStringLiteral("Permission denied")}};
    moveToTrash.reply(partly);

    EXPECT_TRUE(moveAndWait(preparedPlan()).has_value());
    EXPECT_EQ(model.statusBannerMessage(),
              QStringLiteral("Moved 1 item(s), 2 failed: Item no longer exists on disk."));
    EXPECT_TRUE(model.statusBannerIsError());
    EXPECT_EQ(urlsOf(model.staleFiles()), (QStringList{"/h/Downloads/b.zip", "/h/Downloads/c.zip"}));
    // The failed files keep their ticks, so the next preparedPlan() finds a selection without
    // ticking them again.
    EXPECT_TRUE(model.areAllFilteredStaleSelected());

    TrashOperationResult nothingMoved;
    // A negative number of freed bytes is shown as "Zero KB". With neither moved files nor
    // failures, the banner uses its plain wording with a count of 0.
    nothingMoved.freedBytes = -5;
    moveToTrash.reply(nothingMoved);
    EXPECT_TRUE(moveAndWait(preparedPlan()).has_value());
    EXPECT_EQ(model.statusBannerMessage(), QStringLiteral("Moved 0 item(s) to Trash (Zero KB)."));
}

TEST_F(LargeFilesRemovalTest, AMovedFolderTakesEverythingInsideItFromEveryList)
{
    // The second file shares the beginning "Archive" with the moved folder but lies beside it, so
    // it has to stay.
    publishStaleFiles({oldFile("/h/Downloads/Archive/old.iso", 900, daysAgo(200)),
                       oldFile("/h/Downloads/Archive.iso", 800, daysAgo(200))});
    publishDuplicates(
        {duplicateGroup("aa", 50, {"/h/Downloads/Archive/a.bin", "/h/Desktop/a.bin", "/h/Movies/a.bin"}),
         duplicateGroup("bb", 60, {"/h/Documents/b.bin", "/h/Downloads/Archive/b.bin"})});
    // Ticks the copies other than the originals, so the Desktop copy of "aa" is ticked before the
    // move.
    model.setExtraCopiesSelected(true);
    publishSystemData({systemDataItem(SystemDataCategory::oldInstallers, "/h/Downloads/Archive", 5000),
                       systemDataItem(SystemDataCategory::userCaches, "/h/Library/Caches/x", 40)});
    QSignalSpy duplicatesChanged(&model, &LargeFilesViewModel::duplicateGroupsChanged);

    // "aa" loses its original and keeps two copies: Desktop becomes the suggested original and
    // loses its tick, while Movies stays ticked. "bb" is left with one copy, which is no longer a
    // duplicate, so the whole group goes.
    model.reconcileTrashedURLs({QStringLiteral("/h/Downloads/Archive/")});
    EXPECT_EQ(urlsOf(model.staleFiles()), QStringList{"/h/Downloads/Archive.iso"});
    EXPECT_EQ(urlsOf(model.systemDataItems()), QStringList{"/h/Library/Caches/x"});
    ASSERT_EQ(model.duplicateGroups().size(), 1);
    const DuplicateFileGroup &kept = model.duplicateGroups().first();
    EXPECT_EQ(kept.id, QStringLiteral("aa"));
    EXPECT_EQ(kept.fileSizeBytes, 50);
    EXPECT_EQ(urlsOf(kept.copies), (QStringList{"/h/Desktop/a.bin", "/h/Movies/a.bin"}));
    EXPECT_TRUE(kept.copies[0].isSuggestedOriginal);
    EXPECT_FALSE(kept.copies[0].isSelected);
    EXPECT_TRUE(kept.copies[1].isSelected);
    EXPECT_EQ(urlsOf(model.extraCopies()), QStringList{"/h/Movies/a.bin"});
    // Changing one group and dropping another in the same call gives a single notification.
    EXPECT_EQ(duplicatesChanged.size(), 1);

    // The root is ignored here as well, otherwise this call would empty every list.
    model.reconcileTrashedURLs({QStringLiteral("/")});
    EXPECT_EQ(model.staleFiles().size(), 1);
    EXPECT_EQ(model.systemDataItems().size(), 1);
    EXPECT_EQ(model.duplicateGroups().size(), 1);
}

TEST_F(LargeFilesRemovalTest, AFolderIsAddedOnceAndScannedOnce)
{
    const QString projects = home.makeFolder(QStringLiteral("Projects"));
    QSignalSpy folders(&model, &LargeFilesViewModel::customFoldersChanged);
    model.addCustomFolder(QUrl::fromLocalFile(projects));
    // The trailing slash and the "/./" in the next call clean to the path already listed, so
    // neither adds an entry, notifies or scans.
    model.addCustomFolder(QUrl::fromLocalFile(projects + "/"));
    model.addCustomFolder(QUrl::fromLocalFile(home.path() + "/./Projects"));
    EXPECT_EQ(model.customFolders(), QStringList{projects});
    EXPECT_EQ(folders.size(), 1);
    // Adding a folder runs the three scans once, in this order.
    EXPECT_EQ(calls, (QStringList{"stale", "duplicates", "systemData"}));

    // A URL that is not a local file and an empty URL are ignored, with no entry and no new scan.
    model.addCustomFolder(QUrl(QStringLiteral("https://example.com/Projects")));
    model.addCustomFolder(QUrl());
    EXPECT_EQ(model.customFolders(), QStringList{projects});
    EXPECT_EQ(calls.size(), 3);
}

TEST_F(LargeFilesRemovalTest, ARefusedFolderLeavesItsSentenceUntilAnAllowedOneClearsIt)
{
    const QString library = home.makeFolder(QStringLiteral("Library/Mail"));
    const QString projects = home.makeFolder(QStringLiteral("Projects"));
    // Folders inside Library are refused too, not just Library itself. Each further refusal
    // replaces the sentence of the one before.
    model.addCustomFolder(QUrl::fromLocalFile(library));
    EXPECT_EQ(model.customFolderError(),
              QStringLiteral(
                  "~/Library is managed separately under System Data and cannot be scanned as user files."));
    model.addCustomFolder(QUrl::fromLocalFile(home.path()));
    EXPECT_EQ(model.customFolderError(),
              QStringLiteral("Please select a specific subfolder rather than your entire Home directory."));
    // The message names the protected folder /Applications, not the subfolder that was picked.
    model.addCustomFolder(QUrl::fromLocalFile(QStringLiteral("/Applications/Tools")));
    EXPECT_EQ(model.customFolderError(),
              QStringLiteral("System path '/Applications' cannot be added for file deletion."));
    EXPECT_TRUE(model.customFolders().isEmpty());
    // A refused folder starts no scan.
    EXPECT_TRUE(calls.isEmpty());

    model.addCustomFolder(QUrl::fromLocalFile(projects));
    // Accepting a folder resets the error to no value, so no old sentence stays on screen.
    EXPECT_FALSE(model.customFolderError().has_value());
    EXPECT_EQ(model.customFolders(), QStringList{projects});
}

TEST_F(LargeFilesRemovalTest, RemovingAFolderScansAgainEvenWhenItWasNotListed)
{
    const QString projects = home.makeFolder(QStringLiteral("Projects"));
    model.addCustomFolder(QUrl::fromLocalFile(projects));
    calls.clear();

    // Removal compares the text exactly, so the trailing slash finds no entry and the folder stays
    // listed. The three scans run all the same.
    model.removeCustomFolder(projects + "/");
    EXPECT_EQ(model.customFolders(), QStringList{projects});
    EXPECT_EQ(calls, (QStringList{"stale", "duplicates", "systemData"}));
    model.removeCustomFolder(projects);
    EXPECT_TRUE(model.customFolders().isEmpty());
    EXPECT_EQ(calls.size(), 6);
    // The last scan for old files received an empty list as its first argument, so the folder is
    // removed before the scans start.
    EXPECT_TRUE(std::get<0>(staleFiles.arguments(staleFiles.calls() - 1)).isEmpty());
}

} // namespace
} // namespace tovrel
