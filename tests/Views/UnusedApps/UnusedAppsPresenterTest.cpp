/*
 * Checks how the presenter turns the state of the unused apps view model into a title, shelf items
 * and choices, and how its own calls change that state. The fixture puts a real view model over
 * fake seams for scan, leftover search and removal. Scan results go from the fake through the view
 * model to the presenter; ticks, sort order, filter and age go the other way. The tests compare
 * both ends, and signal spies count how much is rebuilt.
 */
#include "Views/UnusedApps/UnusedAppsPresenter.h"

#include "support/AppRecords.h"
#include "support/FakeSeam.h"
#include "support/LeftoverSearchSeam.h"
#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::installedApp;

// Dates of last use are given relative to this moment and the view model gets it as its clock, so
// the expected ages do not move with the calendar.
const QDateTime now(QDate(2024, 6, 15), QTime(12, 0));

// The presenter over a real view model whose services are fakes, at a fixed time.
class UnusedAppsPresenterTest : public ::testing::Test
{
protected:
    UnusedAppsPresenterTest() { presenter.setApps(&apps); }

    // The view model publishes these applications, as a finished scan does.
    void scanned(const QList<InstalledAppItem> &found)
    {
        // The reply has to be in place before the scan starts. Queued events then run, so that
        // updates posted by the scan are in before a test reads the presenter.
        scan.reply(found);
        apps.startScanApps(true);
        test::processQueuedEvents();
    }

    // The details in shelf order, so comparing the list checks the sorting as well as the wording.
    QStringList details()
    {
        QStringList details;
        for (const ShelfItem &item : presenter.items()->items()) {
            details.append(item.detail);
        }
        return details;
    }

    // The order of the members matters: the view model is built from the fakes and `moves`, and
    // the presenter is given the view model's address. Destruction runs in reverse, so the
    // presenter goes first.
    test::FakeSeam<QList<InstalledAppItem>, std::stop_token> scan;
    test::FakeSeam<QList<LeftoverItem>, InstalledAppItem, std::stop_token> leftovers;
    test::FakeSeam<TrashOperationResult, QList<AppRemovalPlan>, QSet<QString>> removal;
    MovesInProgress moves;
    UnusedAppsViewModel apps{{scan.seam(), leftovers.seam(), test::keepingEveryLeftover(),
                              test::searchingEachThrough(leftovers.seam()), removal.seam()},
                             moves,
                             [] { return now; }};
    UnusedAppsPresenter presenter;
};

TEST_F(UnusedAppsPresenterTest, TitleCountsTheOfferedAppsAndTilesTellSizeAndAge)
{
    EXPECT_EQ(presenter.title(), "Nothing to remove here");
    scanned({installedApp("Atlas", 1'200'000'000)});
    EXPECT_EQ(presenter.title(), "1 unused app");
    EXPECT_EQ(details(), QStringList{"1.2 GB, never"});

    // Five applications are scanned but four are offered: the protected one is left out although
    // its 900 MB would put it second by size.
    scanned({installedApp("Atlas", 1'200'000'000), installedApp("Brush", 300'000'000, now.addDays(-45)),
             installedApp("Canvas", 200'000'000, now.addDays(-70)),
             installedApp("Dice", 100'000'000, now.addDays(-800)),
             test::protectedApp(installedApp("System", 900'000'000))});
    EXPECT_EQ(presenter.title(), "4 unused apps");
    // An application without a date reads as never used. 45 days stay days, 70 days become 2
    // months and 800 days become 2 years, with the remainder dropped.
    EXPECT_EQ(details(), (QStringList{"1.2 GB, never", "300 MB, 45 days", "200 MB, 2 mo", "100 MB, 2 yr"}));
    const ShelfItem &first = presenter.items()->items().first();
    EXPECT_EQ(first.id(), "/Applications/Atlas.app");
    EXPECT_EQ(first.name, "Atlas");
    EXPECT_EQ(first.picture, ShelfItem::Picture::app);
}

TEST_F(UnusedAppsPresenterTest, ATileClickTicksItsAppAndChangesOneRow)
{
    scanned({installedApp("Atlas", 500), installedApp("Brush", 400)});
    // The spies start after the scan, so the rows it inserted are not counted.
    QSignalSpy inserted(presenter.items(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(presenter.items(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(presenter.items(), &QAbstractItemModel::dataChanged);

    presenter.toggle(QStringLiteral("/Applications/Brush.app"));
    EXPECT_TRUE(apps.bulkSelectedAppIDs().contains(QStringLiteral("/Applications/Brush.app")));
    EXPECT_TRUE(presenter.items()->items().at(1).isSelected);
    EXPECT_EQ(presenter.items()->selectedCount(), 1);
    EXPECT_EQ(inserted.size() + removed.size(), 0);
    // Asserted, because the next line reads the first signal. Its first argument is the top left
    // index; Brush, with 400 bytes, stands in row 1 behind Atlas with 500.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.first().at(0).toModelIndex().row(), 1);

    // With one of two ticked this ticks both; called again with everything ticked, it clears the
    // selection.
    presenter.selectAll();
    EXPECT_EQ(presenter.items()->selectedCount(), 2);
    presenter.selectAll();
    EXPECT_EQ(presenter.items()->selectedCount(), 0);
}

TEST_F(UnusedAppsPresenterTest, SortButtonStepsThroughThreeOrdersInTheirDefaultDirection)
{
    // The first three steps form a circle: size, last use, name and back to size. The fourth
    // starts from an order outside the circle, which is shown as and steps on like size.
    const struct
    {
        AppSortOption from;
        QString title;
        AppSortOption to;
    } steps[] = {
        {AppSortOption::sizeDescending, "Largest first", AppSortOption::lastUsedOldest},
        {AppSortOption::lastUsedOldest, "Longest unused", AppSortOption::nameAscending},
        {AppSortOption::nameAscending, "By name", AppSortOption::sizeDescending},
        {AppSortOption::unusedFirst, "Largest first", AppSortOption::lastUsedOldest},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(rawValue(step.from).toStdString());
        apps.setSortOrder(step.from);
        // Starting from ascending makes the check for descending below depend on nextSort itself.
        apps.setSortAscending(true);
        EXPECT_EQ(presenter.sortTitle(), step.title);
        // Order and direction change together: one rebuild of lists that may hold thousands.
        QSignalSpy rebuilt(&apps, &UnusedAppsViewModel::bulkSelectionChanged);
        presenter.nextSort();
        EXPECT_EQ(apps.sortOrder(), step.to);
        EXPECT_FALSE(apps.sortAscending());
        EXPECT_EQ(rebuilt.count(), 1);
    }
}

TEST_F(UnusedAppsPresenterTest, OnlyTheShowChoiceMarksTheBarFiltered)
{
    EXPECT_EQ(presenter.showOptions(),
              (QStringList{"All unused apps", "Likely trials", "Intel apps", "500 MB and larger"}));
    // Must stand in the same order as the texts above, since an index into one is used for the
    // other.
    const AppFilterOption shown[] = {AppFilterOption::all, AppFilterOption::likelyTrials,
                                     AppFilterOption::intelRosetta, AppFilterOption::largest};
    for (int index = 0; index < 4; ++index) {
        presenter.chooseShowOption(index);
        EXPECT_EQ(apps.filter(), shown[index]);
        EXPECT_EQ(presenter.shownOption(), index);
        EXPECT_EQ(presenter.isFiltered(), index != 0);
    }
    // Age, search text and sort order change what the list shows as well, yet none of them marks
    // the bar as filtered.
    presenter.chooseShowOption(0);
    presenter.chooseAge(365);
    presenter.search(QStringLiteral("atlas"));
    presenter.nextSort();
    EXPECT_FALSE(presenter.isFiltered());
    // The bar counts as filtered although no index matches, so the answer cannot come from the
    // shown option being above 0.
    apps.setFilter(AppFilterOption::neverOpened); // offered elsewhere, not here
    EXPECT_TRUE(presenter.isFiltered());
    EXPECT_EQ(presenter.shownOption(), -1);
}

TEST_F(UnusedAppsPresenterTest, WithoutAnAgeThreeMonthsShowsUntilAChipStoresOne)
{
    QSignalSpy ageChanged(&presenter, &UnusedAppsPresenter::ageChanged);
    EXPECT_EQ(presenter.age(), 90);
    EXPECT_EQ(apps.age(), std::nullopt);
    presenter.chooseAge(90);
    EXPECT_EQ(apps.age(), UnusedAge::threeMonths);
    EXPECT_EQ(ageChanged.size(), 0);
    // -1 stands for never opened in both directions. Going from 90 to -1 is the one change the spy
    // sees.
    presenter.chooseAge(-1);
    EXPECT_EQ(apps.age(), UnusedAge::neverOpened);
    EXPECT_EQ(presenter.age(), -1);
    EXPECT_EQ(ageChanged.size(), 1);
}

TEST_F(UnusedAppsPresenterTest, ChecksOnlyWhileTheScanRunsWithNoAppYet)
{
    QSignalSpy checking(&presenter, &UnusedAppsPresenter::isCheckingChanged);
    EXPECT_FALSE(presenter.isChecking());
    // A held scan stays unanswered until finish is called, which gives the test a moment with a
    // running scan and no application.
    scan.hold();
    apps.startScanApps(true);
    EXPECT_TRUE(presenter.isChecking());

    // One protected application is enough to show the shelf, with nothing on it.
    scan.finish(0, {test::protectedApp(installedApp("System", 100))});
    test::processQueuedEvents();
    EXPECT_FALSE(presenter.isChecking());
    EXPECT_EQ(presenter.title(), "Nothing to remove here");

    apps.startScanApps(true); // a rescan keeps the shelf
    EXPECT_TRUE(apps.isScanningApps());
    EXPECT_FALSE(presenter.isChecking());
    // One change when the first scan starts and one when its application arrives; the rescan adds
    // none.
    EXPECT_EQ(checking.size(), 2);
}

} // namespace
} // namespace tovrel
