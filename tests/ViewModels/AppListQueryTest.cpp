/*
 * Checks how a list of installed applications is narrowed by age, filter and search text and then
 * sorted, and how unused ones are picked out. Tests build small records, run a query against a
 * fixed current time and compare the names that come back, in order. The query offers its result
 * in two forms, as copied records or as pointers into the caller's list, and the sorting test
 * holds both to the same order. Protected applications need care throughout: some rules keep them
 * and others leave them out.
 */
#include "ViewModels/AppListQuery.h"

#include "support/AppRecords.h"
#include "support/QtPrinting.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::installedApp;
using test::namesOf;
using test::protectedApp;

// A fixed moment handed to each query, so day counts such as 89 against 90 do not depend on when
// the tests run.
const QDateTime now(QDate(2024, 6, 15), QTime(12, 0));

// Returns an optional because the record builder takes its dates that way, with an empty one
// meaning no date.
std::optional<QDateTime> daysAgo(qint64 days)
{
    return now.addDays(-days);
}

InstalledAppItem withArchitecture(InstalledAppItem app, AppArchitecture architecture)
{
    app.architecture = architecture;
    return app;
}

// Runs the query on a list of one, so a size of 1 means kept and 0 means dropped.
bool keptBy(const AppListQuery &query, const InstalledAppItem &app)
{
    return query.apply({app}, now).size() == 1;
}

class AppListQueryTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, so that behaviour tied to the default locale
    // does not vary with the machine's language settings.
    static void SetUpTestSuite() { QLocale::setDefault(QLocale::c()); }
};

// The limit is inclusive: 90 idle days pass for three months, 89 do not. Without a last use the
// installation date stands in. With neither date there is nothing to count, so the application
// fails a limit in days yet still passes as never opened. Protection plays no part in this test,
// unlike in unusedApps.
TEST_F(AppListQueryTest, TheAgeTestCountsIdleDaysFromLastUseOrElseInstallationAndKeepsProtectedApps)
{
    struct Case
    {
        const char *what;
        UnusedAge age;
        InstalledAppItem app;
        bool kept;
    };
    const Case cases[] = {
        {"idle exactly 90 days", UnusedAge::threeMonths, installedApp("A", 1, daysAgo(90)), true},
        {"idle 89 days", UnusedAge::threeMonths, installedApp("A", 1, daysAgo(89)), false},
        {"never opened, installed 100 days ago", UnusedAge::threeMonths,
         installedApp("A", 1, std::nullopt, daysAgo(100)), true},
        {"never opened, for never opened", UnusedAge::neverOpened,
         installedApp("A", 1, std::nullopt, daysAgo(5)), true},
        {"opened, for never opened", UnusedAge::neverOpened, installedApp("A", 1, daysAgo(400)), false},
        {"no dates, for never opened", UnusedAge::neverOpened, installedApp("A", 1), true},
        {"no dates, for one month", UnusedAge::oneMonth, installedApp("A", 1), false},
        {"protected, idle a year", UnusedAge::oneYear, protectedApp(installedApp("A", 1, daysAgo(365))),
         true},
    };
    for (const Case &c : cases) {
        // Only the age is set; the remaining fields keep their defaults, which let the record
        // through.
        EXPECT_EQ(keptBy({.age = c.age}, c.app), c.kept) << c.what;
    }
}

// The filters treat a missing last use differently. "Unused" accepts an application without any
// dates, the ten-month one falls back on the installation date with a limit of 300 days, and the
// 90-day one requires a real last use, so an application installed 500 days ago but never opened
// is dropped. Those three, never opened and trials leave out protected applications; all, Intel
// and largest keep them.
TEST_F(AppListQueryTest, EachFilterKeepsWhatItsTitleSays)
{
    struct Case
    {
        const char *what;
        AppFilterOption filter;
        InstalledAppItem app;
        bool kept;
    };
    InstalledAppItem trial = installedApp("Trial", 1, daysAgo(1));
    // A reason being present is what makes the record count as a trial; the same record without
    // one is dropped below.
    trial.likelyTrialReason = QStringLiteral("Contains a licensing framework");
    const Case cases[] = {
        {"all keeps protected", AppFilterOption::all, protectedApp(installedApp("A", 1)), true},
        {"unused: never opened", AppFilterOption::unused, installedApp("A", 1), true},
        {"unused: used 90 days ago", AppFilterOption::unused, installedApp("A", 1, daysAgo(90)), true},
        {"unused: used 89 days ago", AppFilterOption::unused, installedApp("A", 1, daysAgo(89)), false},
        {"unused: protected", AppFilterOption::unused, protectedApp(installedApp("A", 1)), false},
        {"never opened", AppFilterOption::neverOpened, installedApp("A", 1, std::nullopt, daysAgo(1)), true},
        {"never opened: opened", AppFilterOption::neverOpened, installedApp("A", 1, daysAgo(500)), false},
        {"never opened: protected", AppFilterOption::neverOpened, protectedApp(installedApp("A", 1)), false},
        {"10 months: installed 300 days ago", AppFilterOption::unused10Months,
         installedApp("A", 1, std::nullopt, daysAgo(300)), true},
        {"10 months: used 299 days ago", AppFilterOption::unused10Months, installedApp("A", 1, daysAgo(299)),
         false},
        {"trials", AppFilterOption::likelyTrials, trial, true},
        {"trials: protected", AppFilterOption::likelyTrials, protectedApp(trial), false},
        {"trials: no reason", AppFilterOption::likelyTrials, installedApp("A", 1), false},
        {"90 days: used 90 days ago", AppFilterOption::unused90Days, installedApp("A", 1, daysAgo(90)), true},
        {"90 days: never opened", AppFilterOption::unused90Days,
         installedApp("A", 1, std::nullopt, daysAgo(500)), false},
        {"Intel, protected", AppFilterOption::intelRosetta,
         protectedApp(withArchitecture(installedApp("A", 1), AppArchitecture::intel)), true},
        {"Intel: universal", AppFilterOption::intelRosetta, installedApp("A", 1), false},
        {"largest: 500,000,000 bytes, protected", AppFilterOption::largest,
         protectedApp(installedApp("A", 500'000'000)), true},
        {"largest: 499,999,999 bytes", AppFilterOption::largest, installedApp("A", 499'999'999), false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(keptBy({.filter = c.filter}, c.app), c.kept) << c.what;
    }
}

TEST_F(AppListQueryTest, SearchIsTrimmedAndCaseBlindOverNameIdentifierAndTrialReason)
{
    InstalledAppItem byName = installedApp("Trial Pro", 1);
    InstalledAppItem byIdentifier = installedApp("Tool", 1);
    byIdentifier.bundleIdentifier = QStringLiteral("com.example.ProTool");
    InstalledAppItem byReason = installedApp("Helper", 1);
    byReason.likelyTrialReason = QStringLiteral("Ships a PROTECTION framework");
    // Matches only through its alternate name and its version, neither of which is searched, so it
    // must be absent from the result.
    InstalledAppItem byAlternateName = installedApp("Viewer", 1);
    byAlternateName.alternateNames = {QStringLiteral("Pro Viewer")};
    byAlternateName.version = QStringLiteral("pro");
    const QList<InstalledAppItem> apps{byName, byIdentifier, byReason, byAlternateName};

    // The text is trimmed to "pRo" and found in "Trial Pro", in "com.example.ProTool" and in
    // "PROTECTION", regardless of case.
    EXPECT_EQ(namesOf(AppListQuery{.searchText = QStringLiteral("  pRo \n")}.apply(apps, now)),
              (QStringList{"Trial Pro", "Tool", "Helper"}));
    // Text that is blank after trimming does not filter, so all four records remain.
    EXPECT_EQ(AppListQuery{.searchText = QStringLiteral("  \n ")}.apply(apps, now).size(), 4);
}

TEST_F(AppListQueryTest, SearchFindsAnAppByTheNameItsTileShows)
{
    // The names differ only by an invisible zero-width space, which the displayed form spells out
    // as an escape.
    const QList<InstalledAppItem> apps{installedApp("Sketch\u200Bpad", 1), installedApp("Sketchpad", 1)};
    // The doubled backslash makes this the literal characters of the escape, not the invisible
    // character. It matches only because the search looks at the displayed form of the name.
    EXPECT_EQ(namesOf(AppListQuery{.searchText = QStringLiteral("h\\u{200b}p")}.apply(apps, now)),
              QStringList{"Sketch\u200Bpad"});
    EXPECT_EQ(AppListQuery{.searchText = QStringLiteral("sketch")}.apply(apps, now).size(), 2);
}

TEST_F(AppListQueryTest, OrdersAreStableAndRunBothWays)
{
    const QList<InstalledAppItem> bySize{installedApp("Mid", 300), installedApp("Big", 500),
                                         installedApp("Mid too", 300), installedApp("Small", 100)};
    const QList<InstalledAppItem> byUse{
        installedApp("Recent", 1, daysAgo(1)), installedApp("Undated small", 100),
        installedApp("Old", 1, daysAgo(200)), installedApp("Undated big", 900)};
    const QList<InstalledAppItem> byName{installedApp("notes", 1), installedApp("Beta", 1),
                                         installedApp("Notes", 1), installedApp("alpha", 1)};
    const QList<InstalledAppItem> byGroup{
        installedApp("Used big", 900, daysAgo(10)), installedApp("Unused small", 100),
        protectedApp(installedApp("Protected", 800)), installedApp("Unused big", 700, daysAgo(100)),
        installedApp("Used small", 50, daysAgo(10))};
    struct Case
    {
        AppSortOption order;
        // True reverses the direction the option is named for, so for nameAscending it runs from
        // "notes" back to "alpha".
        bool ascending;
        // A reference, so the pointer check below compares against the storage of the very list
        // that was passed in.
        const QList<InstalledAppItem> &apps;
        QStringList expected;
    };
    // Reversing turns the comparison round rather than the finished list, which is why "Mid" stays
    // ahead of "Mid too" both ways. In the unused-first order each group is sorted by size: 700
    // and 100 for the unused, then 900, 800 and 50 for the rest, with the protected 800 among the
    // used. The reversed order gives 50, 800, 900, then 100, 700.
    const Case cases[] = {
        {AppSortOption::sizeDescending, false, bySize, {"Big", "Mid", "Mid too", "Small"}},
        {AppSortOption::sizeDescending, true, bySize, {"Small", "Mid", "Mid too", "Big"}},
        // Undated applications stay larger first in both directions.
        {AppSortOption::lastUsedOldest, false, byUse, {"Undated big", "Undated small", "Old", "Recent"}},
        {AppSortOption::lastUsedOldest, true, byUse, {"Recent", "Old", "Undated big", "Undated small"}},
        // "notes" and "Notes" compare equal and keep their order.
        {AppSortOption::nameAscending, false, byName, {"alpha", "Beta", "notes", "Notes"}},
        {AppSortOption::nameAscending, true, byName, {"notes", "Notes", "Beta", "alpha"}},
        // A protected application never joins the unused group.
        {AppSortOption::unusedFirst,
         false,
         byGroup,
         {"Unused big", "Unused small", "Used big", "Protected", "Used small"}},
        {AppSortOption::unusedFirst,
         true,
         byGroup,
         {"Used small", "Protected", "Used big", "Unused small", "Unused big"}},
    };
    for (const Case &c : cases) {
        // Age, filter and search stay at their defaults, so nothing is dropped and the expected
        // lists hold each record, the protected one included.
        const AppListQuery query{.sortOrder = c.order, .sortAscending = c.ascending};
        EXPECT_EQ(namesOf(query.apply(c.apps, now)), c.expected)
            << rawValue(c.order).toStdString() << (c.ascending ? " ascending" : "");
        QStringList placedNames;
        for (const InstalledAppItem *app : query.order(c.apps, now)) {
            // Must be an assertion that ends the test, because the next statement reads through
            // the pointer. The result has to refer to the caller's records, so it is usable only
            // while that list lives unchanged.
            ASSERT_TRUE(app >= c.apps.constData() && app < c.apps.constData() + c.apps.size())
                << "a place in the list itself";
            placedNames.append(app->name);
        }
        EXPECT_EQ(placedNames, c.expected) << rawValue(c.order).toStdString();
    }
}

// Here protection does exclude, whereas the age setting of a query would keep the same records.
TEST_F(AppListQueryTest, UnusedAppsNeverIncludeProtectedOnes)
{
    const QList<InstalledAppItem> apps{
        installedApp("Idle", 1, daysAgo(120)), protectedApp(installedApp("System", 1, daysAgo(120))),
        installedApp("Fresh", 1, daysAgo(3)), installedApp("Never", 1, std::nullopt, daysAgo(2)),
        protectedApp(installedApp("System never", 1))};
    // "Never" was installed 2 days ago and "Fresh" used 3 days ago, both short of the limit;
    // "System" is idle for 120 days but protected.
    EXPECT_EQ(namesOf(unusedApps(apps, UnusedAge::threeMonths, now)), (QStringList{"Idle"}));
    // "Idle" has been idle longest among the unprotected ones but was opened once, so it does not
    // qualify here.
    EXPECT_EQ(namesOf(unusedApps(apps, UnusedAge::neverOpened, now)), (QStringList{"Never"}));
}

} // namespace
} // namespace tovrel
