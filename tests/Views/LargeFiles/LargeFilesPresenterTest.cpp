/*
 * Checks how the presenter shows old files and duplicates, each on its own tab, and what its
 * actions do to the view model. Tests publish results through the fake services, or hold a scan to
 * see the state while it runs, and then read titles, tiles and filters from the presenter.
 * Toggling, sorting, choosing a size and removing a folder are checked on the model itself, and
 * where a rescan matters by counting calls to the fake. One parameterized test goes through the
 * conditions that hide the access prompt.
 */
#include "Views/LargeFiles/LargeFilesPresenter.h"

#include "support/LargeFilesFixture.h"
#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::duplicateGroup;
using test::oldFile;

// The presenter over a real view model whose services are fakes, at a fixed time.
class LargeFilesPresenterTest : public test::LargeFilesFixture
{
protected:
    // Does not call pageShown, so tests that depend on the tab choose it themselves.
    LargeFilesPresenterTest() { presenter.setFiles(&model); }

    QStringList details()
    {
        // The tiles of the current tab, in the order shown.
        QStringList details;
        for (const ShelfItem &item : presenter.items()->items()) {
            details.append(item.detail);
        }
        return details;
    }
    // Read from the model, so a test sees whether a toggle got past the presenter. One file of
    // each group is not an extra copy: groups a, b, c and d, e give three entries, the last of
    // them for e.
    QList<bool> copiesSelected() const
    {
        QList<bool> selected;
        for (const DuplicateFileCopy &copy : model.extraCopies()) {
            selected.append(copy.isSelected);
        }
        return selected;
    }

    LargeFilesPresenter presenter;
};

// Without access and before anything was found or looked for, the prompt shows; each of these alone
// hides it.
class AccessPromptTest;
// Comes before the class because it is that class's test parameter; a pointer to member needs only
// the forward declaration. The name ends up in the test's name, so it may hold only letters,
// digits and underscores.
struct PromptBreaker
{
    const char *name;
    void (AccessPromptTest::*act)();
};

class AccessPromptTest : public LargeFilesPresenterTest, public ::testing::WithParamInterface<PromptBreaker>
{
public:
    // These steps are public because their addresses are taken outside the class, where the cases
    // are listed.
    void findDuplicates() { publishDuplicates({duplicateGroup("aa", 50, {"/h/a", "/h/b"})}); }
    // An empty result still counts as having looked.
    void findNoOldFiles() { publishStaleFiles({}); }
    void startOldFileScan()
    {
        // Held, so that the running scan hides the prompt and not a result that came back at once.
        staleFiles.hold();
        model.startScanStaleFiles();
    }
    void grantAccess() { model.setFullDiskAccessStatus(FullDiskAccessStatus::granted); }
};

TEST_P(AccessPromptTest, EachConditionAloneHidesThePrompt)
{
    model.setFullDiskAccessStatus(FullDiskAccessStatus::denied);
    // Confirms the starting point, so that the change below can only come from the one step in
    // between.
    EXPECT_TRUE(presenter.showsAccessPrompt());
    (this->*GetParam().act)();
    EXPECT_FALSE(presenter.showsAccessPrompt());
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, AccessPromptTest,
    ::testing::Values(PromptBreaker{"DuplicatesFound", &AccessPromptTest::findDuplicates},
                      PromptBreaker{"EmptyOldFileResult", &AccessPromptTest::findNoOldFiles},
                      PromptBreaker{"OldFileScanRunning", &AccessPromptTest::startOldFileScan},
                      PromptBreaker{"AccessGranted", &AccessPromptTest::grantAccess}),
    [](const ::testing::TestParamInfo<PromptBreaker> &info) { return info.param.name; });

TEST_F(LargeFilesPresenterTest, TitleFollowsTheTabItsTilesAndTheScans)
{
    EXPECT_EQ(presenter.title(), "Finding old files"); // nothing has looked yet
    publishStaleFiles({oldFile("/h/Downloads/movie.mov", 300'000'000, daysAgo(95)),
                       oldFile("/h/Downloads/notes.pdf", 200'000'000, daysAgo(400))});
    // The title adds up the tiles, 300 and 200 MB. Ages are cut to whole months: 95 days show as 3
    // and 400 days as 13.
    EXPECT_EQ(presenter.title(), "500 MB of old files");
    EXPECT_EQ(details(), (QStringList{"300 MB, 3 mo", "200 MB, 13 mo"}));

    // The search leaves no tile, but files were found, so the title changes and the prompt stays
    // away.
    model.setStaleSearchText(QStringLiteral("nothing like it"));
    EXPECT_EQ(presenter.title(), "No files this old");
    EXPECT_FALSE(presenter.showsAccessPrompt());
    staleFiles.hold();
    model.startScanStaleFiles();
    // A running scan takes precedence over the empty list.
    EXPECT_EQ(presenter.title(), "Finding old files");

    // Index 1 is the duplicates tab; the old-file scan still held does not affect its title.
    presenter.chooseTab(1);
    EXPECT_TRUE(presenter.isDuplicates());
    EXPECT_EQ(presenter.title(), "No duplicates");
    duplicates.hold();
    model.scanDuplicates();
    EXPECT_EQ(presenter.title(), "Comparing files");
    // Answers the first duplicate scan. Group aa has two extra copies of 50 MB and bb one of 20
    // MB, hence 120 MB and three tiles.
    duplicates.finish(0, {duplicateGroup("aa", 50'000'000, {"/h/a.bin", "/h/b.bin", "/h/c.bin"}),
                          duplicateGroup("bb", 20'000'000, {"/h/d.bin", "/h/e.bin"})});
    test::processQueuedEvents();
    // Every extra copy counts, ticked or not.
    EXPECT_EQ(presenter.title(), "120 MB of duplicates");
    EXPECT_EQ(details(), (QStringList{"50 MB", "50 MB", "20 MB"}));
}

TEST_F(LargeFilesPresenterTest, DuplicateTilesToggleTheirCopyAndSelectAllSwitchesEveryExtraCopy)
{
    publishDuplicates(
        {duplicateGroup("aa", 50, {"/h/a", "/h/b", "/h/c"}), duplicateGroup("bb", 20, {"/h/d", "/h/e"})});
    presenter.chooseTab(1);
    // Tiles are addressed by path, so an unknown path, as below, simply matches nothing.
    presenter.toggle(QStringLiteral("/h/e"));
    EXPECT_EQ(copiesSelected(), (QList<bool>{false, false, true}));
    presenter.toggle(QStringLiteral("/h/gone")); // in no group: nothing
    EXPECT_EQ(copiesSelected(), (QList<bool>{false, false, true}));

    // One of three is ticked. Anything short of all selects the rest; only when all are ticked
    // does the same call clear them.
    presenter.selectAll(); // some: all
    EXPECT_EQ(copiesSelected(), (QList<bool>{true, true, true}));
    presenter.selectAll(); // all: none
    EXPECT_EQ(copiesSelected(), (QList<bool>{false, false, false}));

    publishDuplicates({});
    presenter.selectAll(); // no copies: nothing to change
    EXPECT_TRUE(model.extraCopies().isEmpty());
}

TEST_F(LargeFilesPresenterTest, OldFileTilesToggleTheirFile)
{
    publishStaleFiles({oldFile("/h/a.mov", 300, daysAgo(95)), oldFile("/h/b.mov", 200, daysAgo(95))});
    presenter.toggle(QStringLiteral("/h/b.mov"));
    EXPECT_EQ(model.selectedItemsCount(), 1);
    // The larger a.mov comes first, so b.mov is at index 1. The tile must show the tick as well as
    // the model.
    EXPECT_TRUE(presenter.items()->items().at(1).isSelected);
    presenter.selectAll();
    EXPECT_EQ(model.selectedItemsCount(), 2);
}

TEST_F(LargeFilesPresenterTest, SortButtonStepsThroughThreeOrdersInTheirDefaultDirection)
{
    // Size, oldest and name form the cycle. Folder and file type have no place in it, so the
    // button treats them as size: the same title and the same next order.
    const struct
    {
        StaleFileSortOption from;
        QString title;
        StaleFileSortOption to;
    } steps[] = {
        {StaleFileSortOption::size, "Largest first", StaleFileSortOption::oldest},
        {StaleFileSortOption::oldest, "Longest unused", StaleFileSortOption::name},
        {StaleFileSortOption::name, "By name", StaleFileSortOption::size},
        {StaleFileSortOption::folder, "Largest first", StaleFileSortOption::oldest},
        {StaleFileSortOption::fileType, "Largest first", StaleFileSortOption::oldest},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(rawValue(step.from).toStdString());
        model.setStaleSortOrder(step.from);
        // Starts from the opposite direction, so that the reset to descending below is visible in
        // each round.
        model.setStaleSortAscending(true);
        EXPECT_EQ(presenter.sortTitle(), step.title);
        // Order and direction change together: one rebuild of a list that may hold thousands.
        QSignalSpy rebuilt(&model, &LargeFilesViewModel::filteredStaleFilesChanged);
        // The spy is created after both setters, so it counts only the rebuilds this call causes.
        presenter.nextSort();
        EXPECT_EQ(model.staleSortOrder(), step.to);
        EXPECT_FALSE(model.staleSortAscending());
        EXPECT_EQ(rebuilt.count(), 1);
    }
}

TEST_F(LargeFilesPresenterTest, TypeMinimumSizeAndFoldersEachMarkTheBarFiltered)
{
    EXPECT_FALSE(presenter.isFiltered());
    presenter.chooseType(1);
    EXPECT_EQ(model.staleTypeFilter(), StaleFileTypeFilter::videos);
    EXPECT_EQ(presenter.chosenType(), 1);
    EXPECT_TRUE(presenter.isFiltered());
    // Index 0 takes the type filter away again. Age and search text are then set to show that
    // neither marks the bar.
    presenter.chooseType(0);
    presenter.chooseAge(30);
    presenter.search(QStringLiteral("movie"));
    EXPECT_FALSE(presenter.isFiltered());

    // Index 1, 100 MB, is the default, so going down to 50 MB counts as a filter and going back
    // does not.
    presenter.chooseMinimumSize(0);
    EXPECT_TRUE(presenter.isFiltered());
    presenter.chooseMinimumSize(1);
    EXPECT_FALSE(presenter.isFiltered());

    // With type and size back at their defaults, the added folder alone marks the bar.
    model.addCustomFolder(QUrl::fromLocalFile(home.makeFolder(QStringLiteral("Projects"))));
    EXPECT_TRUE(presenter.isFiltered());
}

TEST_F(LargeFilesPresenterTest, EveryMinimumSizeChosenScansOldFilesAgain)
{
    EXPECT_EQ(presenter.minimumSizeOptions(), (QStringList{"50 MB", "100 MB", "250 MB", "500 MB", "1 GB"}));
    EXPECT_EQ(presenter.chosenMinimumSize(), 1);
    // Decimal, as in the labels: 1 GB is 1000 MB.
    const qint64 megabytes[] = {50, 100, 250, 500, 1000};
    for (int index = 0; index < 5; ++index) {
        presenter.chooseMinimumSize(index);
        EXPECT_EQ(model.minSizeMB(), megabytes[index]);
        EXPECT_EQ(presenter.chosenMinimumSize(), index);
    }
    // Compared with 5 below: one scan for each choice so far and none from anything else.
    const qsizetype scans = staleFiles.calls();
    // Picking the current size is not skipped but works as a way to scan again.
    presenter.chooseMinimumSize(4); // the same size again
    EXPECT_EQ(staleFiles.calls(), scans + 1);
    EXPECT_EQ(scans, 5);
}

TEST_F(LargeFilesPresenterTest, ShownOnSystemDataThePageTurnsToOldFiles)
{
    model.setSelectedTab(LargeFilesTab::systemData);
    // System data has no tab on this page, so no index fits.
    EXPECT_EQ(presenter.currentTab(), -1);
    presenter.pageShown();
    EXPECT_EQ(model.selectedTab(), LargeFilesTab::staleFiles);
    // Duplicates is one of the page's own tabs, so showing the page leaves it selected.
    model.setSelectedTab(LargeFilesTab::duplicates);
    presenter.pageShown();
    EXPECT_EQ(model.selectedTab(), LargeFilesTab::duplicates);
}

TEST_F(LargeFilesPresenterTest, AddedFoldersAreListedByNameAndRemovedByTheirListedPath)
{
    home.makeFolder(QStringLiteral("Work/Projects"));
    // The dot and the trailing slash test that the title still finds the folder's name, Projects.
    // Folders are listed in the order added, so Archive comes second.
    model.addCustomFolder(QUrl::fromLocalFile(home.filePath(QStringLiteral("Work/./Projects/"))));
    model.addCustomFolder(QUrl::fromLocalFile(home.makeFolder(QStringLiteral("Archive"))));
    EXPECT_EQ(presenter.folderTitles(), (QStringList{"Stop scanning Projects", "Stop scanning Archive"}));
    EXPECT_EQ(presenter.folderError(), "");

    const qsizetype scans = staleFiles.calls();
    // The index is the folder's place in folderTitles. Removing one also starts a new old-file
    // scan, which the count below shows.
    presenter.stopScanning(0);
    EXPECT_EQ(presenter.folderTitles(), QStringList{"Stop scanning Archive"});
    EXPECT_GT(staleFiles.calls(), scans);

    // The home folder itself is refused. The presenter passes on the model's own message, and
    // shows an empty string when there is none.
    model.addCustomFolder(QUrl::fromLocalFile(home.path()));
    EXPECT_FALSE(presenter.folderError().isEmpty());
    EXPECT_EQ(presenter.folderError(), model.customFolderError().value_or(QString()));
}

} // namespace
} // namespace tovrel
