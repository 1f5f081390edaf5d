/*
 * Checks how the lists behind the large files screen are filtered, sorted, totalled and ticked.
 * The first tests call the stateless StaleFileLists functions with a fixed date, so their results
 * depend on the arguments alone. The later ones drive a LargeFilesViewModel through the fixture:
 * they publish scan results, change a filter, tab or tick, then read back the lists, totals and
 * item models. Ticks live on the published items and outlast a change of filter, while totals and
 * select-all look at what is shown, so the order of ticking and filtering matters in these tests.
 */
#include "ViewModels/LargeFilesViewModel.h"

#include "ViewModels/StaleFileLists.h"
#include "support/LargeFilesFixture.h"
#include "support/QtPrinting.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::duplicateGroup;
using test::oldFile;
using test::systemDataItem;
using test::urlsOf;

// The StaleFileLists tests pass this as the current time, so an age such as 90 days is exact and
// does not drift with the real clock.
const QDateTime now(QDate(2024, 6, 1), QTime(12, 0));

// A negative count gives a date in the future: daysAgo(-1) is noon on 2 June 2024.
QDateTime daysAgo(qint64 days)
{
    return now.addDays(-days);
}

// Keeps the order of the list, so comparing the names checks sorting as well as membership.
QStringList namesOf(const QList<StaleFileItem> &files)
{
    QStringList names;
    for (const StaleFileItem &file : files) {
        names.append(file.name().toString());
    }
    return names;
}

QStringList filteredNames(const QList<StaleFileItem> &files, const StaleFileLists::StaleFileQuery &query)
{
    return namesOf(StaleFileLists::filtered(files, query, now));
}

// The limit is inclusive and counted in days: for three months, 90 days stays in and 89 drops out.
// A date in the future counts as not unused at all.
TEST(StaleFileListsTest, AnAgeKeepsFilesUnusedAtLeastItsWholeDays)
{
    const QList<StaleFileItem> files = {oldFile("/h/Downloads/ninety.iso", 10, daysAgo(90)),
                                        oldFile("/h/Downloads/eightynine.iso", 10, daysAgo(89)),
                                        oldFile("/h/Downloads/year.iso", 10, daysAgo(400)),
                                        oldFile("/h/Downloads/tomorrow.iso", 10, daysAgo(-1))};
    EXPECT_EQ(namesOf(StaleFileLists::unusedFor(files, UnusedAge::threeMonths, now)),
              (QStringList{"ninety.iso", "year.iso"}));
    EXPECT_EQ(namesOf(StaleFileLists::unusedFor(files, UnusedAge::oneYear, now)), QStringList{"year.iso"});
    // Never opened is a class of its own, not the longest age. Files that carry a date do not
    // match it, not even the one 400 days old, and the query path has to agree with the direct
    // call.
    EXPECT_TRUE(StaleFileLists::unusedFor(files, UnusedAge::neverOpened, now).isEmpty());
    EXPECT_TRUE(StaleFileLists::filtered(files, {.age = UnusedAge::neverOpened}, now).isEmpty());
}

TEST(StaleFileListsTest, SearchTrimsAndMatchesNameOrFolderInAnyCase)
{
    const QList<StaleFileItem> files = {oldFile("/h/Documents/Quarterly REPORT.pdf", 10, daysAgo(100)),
                                        oldFile("/h/Documents/Reports/data.csv", 10, daysAgo(100)),
                                        oldFile("/h/Documents/notes.txt", 10, daysAgo(100))};
    // The text is trimmed to "Report" before matching. The first file matches by its name in other
    // letter case, the second only through its folder "Reports", and notes.txt by neither.
    EXPECT_EQ(filteredNames(files, {.searchText = QStringLiteral("  Report \n")}),
              (QStringList{"Quarterly REPORT.pdf", "data.csv"}));
    // Text that is blank after trimming means no search, so nothing is filtered out.
    EXPECT_EQ(filteredNames(files, {.searchText = QStringLiteral("   ")}).size(), 3);
}

TEST(StaleFileListsTest, SearchFindsANameByWhatTheTileShowsAndByThePlainName)
{
    // U+202E makes the text after it display from right to left, so "fdp.exe" would read as
    // "exe.pdf". Such characters, and controls like the tab, are shown as visible escapes, and a
    // user may type what the tile shows.
    const QList<StaleFileItem> files = {oldFile("/h/Downloads/invoice\u202Efdp.exe", 10, daysAgo(100)),
                                        oldFile("/h/Downloads/tab\there.pdf", 10, daysAgo(100)),
                                        oldFile("/h/Downloads/invoice.pdf", 10, daysAgo(100))};
    // The doubled backslash matters: the search text holds the typed characters of the escape, not
    // U+202E itself. A match is possible only if the escaped form of the name is searched too.
    EXPECT_EQ(filteredNames(files, {.searchText = QStringLiteral("\\u{202e}fdp")}),
              QStringList{"invoice\u202Efdp.exe"});
    EXPECT_EQ(filteredNames(files, {.searchText = QStringLiteral("tab\\u{0009}")}),
              QStringList{"tab\there.pdf"});
    // The plain part of a name still matches, whether or not the rest of it holds an escaped
    // character.
    EXPECT_EQ(filteredNames(files, {.searchText = QStringLiteral("invoice")}).size(), 2);
}

// Extensions compare without case, so MP4 is a video. A name with no extension falls under other,
// and .app counts as an installer.
TEST(StaleFileListsTest, TheTypeFilterGoesByExtension)
{
    const QList<StaleFileItem> files = {oldFile("/h/Movies/Movie.MP4", 30, daysAgo(100)),
                                        oldFile("/h/Documents/README", 20, daysAgo(100)),
                                        oldFile("/h/Downloads/Tool.app", 10, daysAgo(100))};
    EXPECT_EQ(filteredNames(files, {.typeFilter = StaleFileTypeFilter::videos}), QStringList{"Movie.MP4"});
    EXPECT_EQ(filteredNames(files, {.typeFilter = StaleFileTypeFilter::other}), QStringList{"README"});
    EXPECT_EQ(filteredNames(files, {.typeFilter = StaleFileTypeFilter::installers}), QStringList{"Tool.app"});
}

TEST(StaleFileListsTest, EachOrderRunsBothWaysAndKeepsItsTieRule)
{
    // Names, folders and extensions compare without case; equal keys fall to the tie rule, then to
    // the scanner's order.
    const QList<StaleFileItem> files = {
        oldFile("/h/b/small.zip", 100, daysAgo(100)), oldFile("/h/b/Same.zip", 500, daysAgo(100)),
        oldFile("/h/B/same.ZIP", 500, daysAgo(300)), oldFile("/h/a/big.iso", 900, daysAgo(200))};
    // The lists under reversed are not mirror images of usual, because only the main key turns
    // round. By size, the two 500-byte files come as same.ZIP (300 days) then Same.zip (100 days)
    // in both directions. By oldest, small.zip and Same.zip tie at 100 days and keep their list
    // order both ways.
    struct OrderCase
    {
        StaleFileSortOption order;
        QStringList usual;
        QStringList reversed;
    };
    const OrderCase cases[] = {
        {StaleFileSortOption::size,
         {"big.iso", "same.ZIP", "Same.zip", "small.zip"},
         {"small.zip", "same.ZIP", "Same.zip", "big.iso"}},
        {StaleFileSortOption::oldest,
         {"same.ZIP", "big.iso", "small.zip", "Same.zip"},
         {"small.zip", "Same.zip", "big.iso", "same.ZIP"}},
        {StaleFileSortOption::name,
         {"big.iso", "Same.zip", "same.ZIP", "small.zip"},
         {"small.zip", "Same.zip", "same.ZIP", "big.iso"}},
        {StaleFileSortOption::folder,
         {"big.iso", "Same.zip", "same.ZIP", "small.zip"},
         {"Same.zip", "same.ZIP", "small.zip", "big.iso"}},
        {StaleFileSortOption::fileType,
         {"big.iso", "Same.zip", "same.ZIP", "small.zip"},
         {"Same.zip", "same.ZIP", "small.zip", "big.iso"}},
    };
    for (const OrderCase &each : cases) {
        // All four files are at least 100 days old, so a one month age hides none of them and only
        // the order is under test.
        const StaleFileLists::StaleFileQuery usual{.age = UnusedAge::oneMonth, .sortOrder = each.order};
        EXPECT_EQ(filteredNames(files, usual), each.usual) << rawValue(each.order).toStdString();
        QStringList placedNames;
        // filteredOrder hands back pointers into the list it was given instead of copies, so that
        // list must stay alive and unchanged while they are used. The range check comes before the
        // pointer is read, and the order must equal that of filtered.
        for (const StaleFileItem *file : StaleFileLists::filteredOrder(files, usual, now)) {
            ASSERT_TRUE(file >= files.constData() && file < files.constData() + files.size())
                << "a place in the list itself";
            placedNames.append(file->name().toString());
        }
        EXPECT_EQ(placedNames, each.usual) << rawValue(each.order).toStdString();
        EXPECT_EQ(filteredNames(files,
                                {.age = UnusedAge::oneMonth, .sortOrder = each.order, .sortAscending = true}),
                  each.reversed)
            << rawValue(each.order).toStdString();
    }
}

using LargeFilesListsTest = test::LargeFilesFixture;

TEST_F(LargeFilesListsTest, TheShownOldFilesFollowEveryInputAndNotifyTheirTotals)
{
    // Attached before anything is published, so the tester watches the rows arrive and change as
    // well. In Fatal mode a broken model contract aborts the run.
    QAbstractItemModelTester tester(model.filteredStaleFilesModel(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    publishStaleFiles({oldFile("/h/Movies/clip.mov", 300, daysAgo(100)),
                       oldFile("/h/Downloads/old.zip", 200, daysAgo(400)),
                       oldFile("/h/Documents/recent.pdf", 100, daysAgo(40))});
    // Created after publishing, so the count further down holds only the changes made by the
    // setters.
    QSignalSpy totals(&model, &LargeFilesViewModel::filteredStaleFilesChanged);
    // The starting age leaves out the 40-day file, which makes the total 300 + 200 = 500.
    EXPECT_EQ(namesOf(model.filteredStaleFiles()), (QStringList{"clip.mov", "old.zip"}));
    EXPECT_EQ(model.filteredStaleTotalBytes(), 500);
    EXPECT_EQ(model.filteredStaleFilesModel()->count(), 2);
    EXPECT_EQ(urlsOf(model.staleFiles(UnusedAge::oneYear)), QStringList{"/h/Downloads/old.zip"});
    // The number of days has to be one of the ages on offer. 30 finds all three files, while 45
    // gives an empty list although two files are older than that.
    EXPECT_EQ(model.staleFilesFor(30).size(), 3);
    EXPECT_TRUE(model.staleFilesFor(45).isEmpty());

    model.setAge(UnusedAge::oneMonth);
    model.setStaleSortOrder(StaleFileSortOption::oldest);
    EXPECT_EQ(namesOf(model.filteredStaleFiles()), (QStringList{"old.zip", "clip.mov", "recent.pdf"}));
    model.setStaleSortAscending(true);
    model.setStaleTypeFilter(StaleFileTypeFilter::documents);
    model.setStaleSearchText(QStringLiteral("nothing like it"));
    // Five setters ran, and each one notified once, including the two that only change the sorting
    // and leave the total as it was.
    EXPECT_EQ(totals.size(), 5);
    EXPECT_EQ(model.filteredStaleFilesModel()->count(), 0);
    EXPECT_EQ(model.filteredStaleTotalBytes(), 0);
    // An empty list does not count as fully selected, although no shown file is unticked.
    EXPECT_FALSE(model.areAllFilteredStaleSelected());

    // With the search gone, the age and the documents filter still apply, which leaves recent.pdf
    // as the first row. Roles are looked up by name, as a QML delegate would do.
    model.setStaleSearchText(QString());
    const QAbstractItemModel &rows = *model.filteredStaleFilesModel();
    const QHash<int, QByteArray> roles = rows.roleNames();
    EXPECT_EQ(rows.data(rows.index(0, 0), roles.key("name")).toString(), QStringLiteral("recent.pdf"));
    EXPECT_EQ(rows.data(rows.index(0, 0), roles.key("daysStale")).toLongLong(), 40);
}

TEST_F(LargeFilesListsTest, SelectAllWorksOnTheShownFilesOnly)
{
    publishStaleFiles({oldFile("/h/Movies/a.mov", 300, daysAgo(100)),
                       oldFile("/h/Downloads/b.zip", 200, daysAgo(100)),
                       oldFile("/h/Movies/c.mp4", 100, daysAgo(100))});
    // Ticked first and then hidden by the videos filter, so b.zip shows whether select-all touches
    // files out of view.
    model.toggleStaleFileSelection(QStringLiteral("/h/Downloads/b.zip"));
    model.setStaleTypeFilter(StaleFileTypeFilter::videos);

    model.toggleSelectAllFilteredStaleFiles();
    EXPECT_TRUE(model.areAllFilteredStaleSelected());
    model.setStaleTypeFilter(StaleFileTypeFilter::all);
    EXPECT_EQ(urlsOf(model.filteredStaleFiles()),
              (QStringList{"/h/Movies/a.mov", "/h/Downloads/b.zip", "/h/Movies/c.mp4"}));
    // Select-all ticked the two videos and b.zip kept its own tick, so the wider list is now fully
    // selected too.
    EXPECT_TRUE(model.areAllFilteredStaleSelected());

    model.setStaleTypeFilter(StaleFileTypeFilter::videos);
    // Both videos are ticked, so this call clears them. The hidden b.zip at index 1 keeps its
    // tick.
    model.toggleSelectAllFilteredStaleFiles();
    EXPECT_FALSE(model.staleFiles()[0].isSelected);
    EXPECT_TRUE(model.staleFiles()[1].isSelected);
    EXPECT_FALSE(model.staleFiles()[2].isSelected);

    // A path that is not in the list is ignored. The age set next shows no files, so select-all
    // has nothing to switch and the earlier ticks stay as they are.
    model.toggleStaleFileSelection(QStringLiteral("/h/Downloads/nowhere.zip"));
    model.setAge(UnusedAge::neverOpened);
    model.toggleSelectAllFilteredStaleFiles();
    EXPECT_TRUE(model.staleFiles()[1].isSelected);
    EXPECT_FALSE(model.staleFiles()[0].isSelected || model.staleFiles()[2].isSelected);
}

TEST_F(LargeFilesListsTest, SelectedTotalsFollowTheTabAndIgnoreHiddenOldFiles)
{
    publishStaleFiles({oldFile("/h/Documents/report.pdf", 300, daysAgo(100)),
                       oldFile("/h/Documents/notes.txt", 200, daysAgo(100))});
    publishDuplicates({duplicateGroup("aa", 50, {"/h/Documents/a.bin", "/h/Desktop/a.bin"})});
    publishSystemData({systemDataItem(SystemDataCategory::userCaches, "/h/Library/Caches/x", 40),
                       systemDataItem(SystemDataCategory::iosBackups,
                                      "/h/Library/Application Support/MobileSync/Backup/1", 7)});
    QSignalSpy totals(&model, &LargeFilesViewModel::selectionTotalsChanged);
    model.toggleStaleFileSelection(QStringLiteral("/h/Documents/report.pdf"));
    model.toggleStaleFileSelection(QStringLiteral("/h/Documents/notes.txt"));
    // notes.txt stays ticked but is now hidden, so the totals are 1 item and 300 bytes rather than
    // 2 and 500.
    model.setStaleSearchText(QStringLiteral("report"));
    EXPECT_EQ(model.selectedItemsCount(), 1);
    EXPECT_EQ(model.selectedItemsBytes(), 300);

    model.toggleDuplicateCopySelection(QStringLiteral("aa"), QStringLiteral("/h/Documents/a.bin"));
    // Neither this call nor the next ticks anything: the group "bb" does not exist, and the path
    // in the next one is not a copy in "aa". Group and path must both match.
    model.toggleDuplicateCopySelection(QStringLiteral("bb"), QStringLiteral("/h/Desktop/a.bin"));
    model.toggleDuplicateCopySelection(QStringLiteral("aa"), QStringLiteral("/h/Movies/a.bin"));
    model.setSelectedTab(LargeFilesTab::duplicates);
    EXPECT_EQ(model.selectedItemsCount(), 1); // the original the user ticked
    EXPECT_EQ(model.selectedItemsBytes(), 50);

    model.toggleSelectAllInCategory(SystemDataCategory::iosBackups);
    model.setSelectedTab(LargeFilesTab::systemData);
    // The user cache arrives already ticked, so switching on the backups gives two items and 40 +
    // 7 = 47 bytes.
    EXPECT_EQ(model.selectedItemsCount(), 2);
    EXPECT_EQ(model.selectedItemsBytes(), 47);
    // Seven steps above change something: two old file ticks, the search, one copy tick, the
    // category switch and two tab changes. A lower bound leaves room for extra notifications.
    EXPECT_GE(totals.size(), 7);
}

TEST_F(LargeFilesListsTest, CategoriesAddUpAndSwitchAsAWhole)
{
    QAbstractItemModelTester tester(model.systemDataCategoriesModel(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    publishSystemData({systemDataItem(SystemDataCategory::oldInstallers, "/h/Downloads/a.dmg", 300),
                       systemDataItem(SystemDataCategory::userCaches, "/h/Library/Caches/x", 40),
                       systemDataItem(SystemDataCategory::oldInstallers, "/h/Downloads/b.pkg", 200)});
    EXPECT_EQ(model.systemDataTotalBytes(SystemDataCategory::oldInstallers), 500);
    // A category can be given by its enum value or by its full title. Part of a title, such as
    // "Caches", matches nothing and totals 0.
    EXPECT_EQ(model.systemDataTotalBytes(QStringLiteral("Installer Archives (.dmg / .pkg / .zip)")), 500);
    EXPECT_EQ(model.systemDataTotalBytes(SystemDataCategory::iosBackups), 0);
    EXPECT_EQ(model.systemDataTotalBytes(QStringLiteral("Caches")), 0);
    // Old installers arrive unticked while user caches arrive ticked, which the toggles below and
    // the summary rows build on.
    EXPECT_FALSE(model.areAllSelectedInCategory(SystemDataCategory::oldInstallers));
    EXPECT_TRUE(model.areAllSelectedInCategory(QStringLiteral("User App Caches")));

    model.toggleDuplicateCopySelection(QStringLiteral("aa"), QStringLiteral("/h/x")); // no groups: nothing
    model.toggleSelectAllInCategory(SystemDataCategory::oldInstallers);               // none selected: all
    model.toggleSelectAllInCategory(SystemDataCategory::oldInstallers);               // all selected: none
    model.toggleSelectAllInCategory(SystemDataCategory::xcodeDerivedData);            // empty: nothing
    EXPECT_FALSE(model.areAllSelectedInCategory(SystemDataCategory::xcodeDerivedData));
    // The pair of switches above left both installers unticked, so this one, by title, ticks them
    // again.
    model.toggleSelectAllInCategory(QStringLiteral("Installer Archives (.dmg / .pkg / .zip)"));
    EXPECT_TRUE(model.areAllSelectedInCategory(SystemDataCategory::oldInstallers));

    const QList<SystemDataCategorySummary> rows = model.systemDataCategories();
    // Categories without items keep a row, and the order is the model's own: user caches come
    // first although an installer was published first. The values are total bytes, item count and
    // whether all are selected, which is false for an empty category.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0], (SystemDataCategorySummary{SystemDataCategory::userCaches, 40, 1, true}));
    EXPECT_EQ(rows[1], (SystemDataCategorySummary{SystemDataCategory::oldInstallers, 500, 2, true}));
    EXPECT_EQ(rows[2], (SystemDataCategorySummary{SystemDataCategory::xcodeDerivedData, 0, 0, false}));
    EXPECT_EQ(rows[4], (SystemDataCategorySummary{SystemDataCategory::iosBackups, 0, 0, false}));
}

TEST_F(LargeFilesListsTest, ExtraCopiesCarryTheirGroupForTheToggle)
{
    QAbstractItemModelTester extraTester(model.extraCopiesModel(),
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester itemTester(model.systemDataItemsModel(),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
    publishDuplicates(
        {duplicateGroup("aa", 50, {"/h/Documents/a.bin", "/h/Desktop/a.bin"}),
         duplicateGroup("bb", 60, {"/h/Documents/b.bin", "/h/Desktop/b.bin", "/h/Movies/b.bin"})});
    const QAbstractItemModel &rows = *model.extraCopiesModel();
    const QHash<int, QByteArray> roles = rows.roleNames();
    // The first copy of each group is its original and is not listed, so there is one row from
    // "aa" and two from "bb". Row 2 is therefore the last copy of "bb".
    ASSERT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.data(rows.index(2, 0), roles.key("url")).toString(), QStringLiteral("/h/Movies/b.bin"));
    const QString group = rows.data(rows.index(2, 0), roles.key("groupID")).toString();
    EXPECT_EQ(group, QStringLiteral("bb"));

    // The toggle needs the group as well as the path, so a row must supply both. Here the group
    // comes from the model and goes straight back in.
    model.toggleDuplicateCopySelection(group, QStringLiteral("/h/Movies/b.bin"));
    // rows refers to the live model, so the tick must be visible there without publishing again.
    EXPECT_TRUE(rows.data(rows.index(2, 0), roles.key("isSelected")).toBool());
    EXPECT_EQ(urlsOf(model.selectedDuplicateCopies()), QStringList{"/h/Movies/b.bin"});

    publishSystemData({systemDataItem(SystemDataCategory::userCaches, "/h/Library/Caches/x", 40)});
    EXPECT_EQ(model.systemDataItemsModel()->count(), 1);
}

} // namespace
} // namespace tovrel
