/*
 * Checks that QML can read the view model's properties and lists and write choices back. One small
 * QML document binds to the view model; the test reads the document's root properties and changes
 * things either on the view model or through functions of the document. It is a single walk from
 * scan to removal, and each step builds on the age, order and selection left by the one before.
 */
#include "ViewModels/UnusedAppsViewModel.h"

#include "support/AppRecords.h"
#include "support/FakeSeam.h"
#include "support/LeftoverSearchSeam.h"
#include "support/QtPrinting.h"
#include "support/Views/QmlTestHarness.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::installedApp;

const QDateTime now(QDate(2024, 6, 15), QTime(12, 0));

TEST(UnusedAppsBindingsTest, TheAppsScreenReadsTheListsAndWritesItsChoicesBack)
{
    test::FakeSeam<QList<InstalledAppItem>, std::stop_token> scan(
        {installedApp("Big", 900, now.addDays(-120)), installedApp("Never", 100),
         installedApp("Recent", 500, now.addDays(-2))});
    test::FakeSeam<QList<LeftoverItem>, InstalledAppItem, std::stop_token> leftovers(
        {LeftoverItem(LeftoverCategory::caches, QStringLiteral("/home/ann/Library/Caches/com.example.big"),
                      std::nullopt, 10, true)});
    // The prepared answer of the removal: one bundle moved and 900 bytes freed, without the 10
    // bytes of the leftover. The banner and the remaining count at the end follow from it.
    TrashOperationResult moved;
    moved.trashedURLs = {QStringLiteral("/Applications/Big.app")};
    moved.freedBytes = 900;
    test::FakeSeam<TrashOperationResult, QList<AppRemovalPlan>, QSet<QString>> removal(moved);
    MovesInProgress moves;
    UnusedAppsViewModel apps({scan.seam(), leftovers.seam(), test::keepingEveryLeftover(),
                              test::searchingEachThrough(leftovers.seam()), removal.seam()},
                             moves, [] { return now; });

    // Declared after the view model, so the QML objects and their bindings are destroyed before
    // the object they read.
    test::QmlTestHarness view(QStringLiteral("Views/qml/UnusedAppsBindings.qml"),
                              {{QStringLiteral("apps"), QVariant::fromValue(&apps)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QObject &root = *view.root();
    // An age that is not set has to reach QML as undefined and not as a number.
    EXPECT_TRUE(root.property("ageIsUndefined").toBool());
    EXPECT_EQ(root.property("filters").toStringList().size(), 8);
    EXPECT_EQ(root.property("orders").toStringList().last(), QStringLiteral("Name"));

    apps.startScanApps(true);
    EXPECT_TRUE(root.property("completed").toBool());
    EXPECT_EQ(root.property("appCount").toInt(), 3);
    ASSERT_NE(view.find(QStringLiteral("app-Never")), nullptr);
    EXPECT_EQ(view.find(QStringLiteral("app-Never"))->property("text").toString(),
              QStringLiteral("Never, never"));

    // The property speaks in days and the view model in UnusedAge, so 90 is translated. Of the
    // three applications one is left.
    apps.setProperty("age", 90);
    EXPECT_EQ(apps.age(), UnusedAge::threeMonths);
    EXPECT_EQ(root.property("shownCount").toInt(), 1);
    // An invalid QVariant clears the age again. The steps below count on all three rows being
    // shown.
    apps.setProperty("age", QVariant());

    // From size the order moves on to the longest unused, which puts the never opened application
    // first. That is why row 0 below is Never and the selected size is 100.
    ASSERT_TRUE(QMetaObject::invokeMethod(&root, "nextSort"));
    EXPECT_EQ(apps.sortOrder(), AppSortOption::lastUsedOldest);
    // A QML function with untyped parameters takes them as QVariant, so the argument has to be
    // passed as one.
    ASSERT_TRUE(QMetaObject::invokeMethod(&root, "tick", Q_ARG(QVariant, 0)));
    EXPECT_EQ(view.find(QStringLiteral("app-Never"))->property("text").toString(),
              QStringLiteral("Never ticked, never"));
    EXPECT_EQ(root.property("selectedBytes").toLongLong(), 100);
    EXPECT_FALSE(root.property("allSelected").toBool());

    // The workspace's review of Big alone, its leftover line unticked.
    apps.toggleBulkSelection(QStringLiteral("/Applications/Never.app"));
    // Never was ticked as row 0 and has just been toggled off, so Big is now the only application
    // ticked.
    apps.toggleBulkSelection(QStringLiteral("/Applications/Big.app"));
    ASSERT_TRUE(QMetaObject::invokeMethod(&root, "removeTickedWithoutLeftovers"));
    ASSERT_EQ(removal.calls(), 1);
    // The second argument holds the paths to leave alone; here it is the unticked leftover.
    EXPECT_EQ(std::get<1>(removal.arguments(0)),
              QSet<QString>{QStringLiteral("/home/ann/Library/Caches/com.example.big")});
    EXPECT_FALSE(apps.showingBulkUninstallSheet());
    EXPECT_EQ(root.property("previewCount").toInt(), 0);
    EXPECT_EQ(root.property("banner").toString(),
              QStringLiteral("Bulk moved 1 app/leftover item(s) to Trash (900 bytes freed)."));
    // Big has left the list of three without another scan.
    EXPECT_EQ(root.property("appCount").toInt(), 2);
}

} // namespace
} // namespace tovrel
