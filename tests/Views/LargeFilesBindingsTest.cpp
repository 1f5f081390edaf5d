/*
 * Binds a small QML test component to a real LargeFilesViewModel whose services are fakes, to
 * check that properties, lists and calls get across between C++ and QML. The fixture sets the
 * fakes' replies, scans everything once and runs the queued events, so each test starts with
 * finished results. The tests then find objects by name, call their methods, and compare what QML
 * reads with what the view model or a fake service received.
 */
#include "ViewModels/LargeFilesViewModel.h"

#include "support/FakeLargeFilesServices.h"
#include "support/FileFindingRecords.h"
#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"
#include "support/TemporaryHome.h"
#include "support/Views/QmlTestHarness.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::duplicateGroup;
using test::oldFile;
using test::QmlTestHarness;
using test::systemDataItem;

// The fakes are a base class and not a member, so they exist before the view model that is built
// from seams() and outlive it.
class LargeFilesBindingsTest : public ::testing::Test, protected test::FakeLargeFilesServices
{
protected:
    LargeFilesBindingsTest()
    {
        // The ages are counted from the fixed clock below, so they stay the same whatever day the
        // test runs.
        staleFiles.reply({.staleFiles = {oldFile("/h/Downloads/Trip.mov", 3000, now.addDays(-124)),
                                         oldFile("/h/Downloads/Setup.iso", 2000, now.addDays(-200))}});
        duplicates.reply({duplicateGroup("aa", 50, {"/h/Documents/a.bin", "/h/Desktop/a copy.bin"})});
        systemData.reply({systemDataItem(SystemDataCategory::userCaches, "/h/Library/Caches/x", 40),
                          systemDataItem(SystemDataCategory::iosBackups,
                                         "/h/Library/Application Support/MobileSync/Backup/1", 7)});
        // The replies above must be in place before this, and the results reach the view model
        // only when the queued events have run.
        files.scanAll();
        test::processQueuedEvents();
    }

    // Returns void because the ASSERT macros need it. A null object ends the helper with a failure
    // instead of a crash.
    static void call(QObject *object, const char *method)
    {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(QMetaObject::invokeMethod(object, method));
    }

    test::TemporaryHome home;
    MovesInProgress moves;
    QDateTime now = QDateTime(QDate(2024, 6, 1), QTime(12, 0));
    // Declared last because it uses home, moves and now: members are made in this order and
    // destroyed in reverse, so those three are there for its whole life.
    LargeFilesViewModel files{seams(), home.path(), [] { return FullDiskAccessStatus::granted; }, moves,
                              [this] { return now; }};
};

TEST_F(LargeFilesBindingsTest, TheScreensReadTheListsAndToggleThroughTheirRows)
{
    // QML gets a pointer to the fixture's view model. The view is local to the test, so it is gone
    // before the view model is.
    QmlTestHarness view(QStringLiteral("Views/qml/LargeFilesBindings.qml"),
                        {{QStringLiteral("files"), QVariant::fromValue(&files)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QObject &root = *view.root();

    EXPECT_EQ(root.property("tab").toString(), QStringLiteral("Large & Stale Files"));
    EXPECT_EQ(root.property("staleCount").toInt(), 2);
    EXPECT_EQ(root.property("shownCount").toInt(), 2);
    // Both stale files are shown: 3000 + 2000 bytes.
    EXPECT_EQ(root.property("shownBytes").toDouble(), 5000);
    EXPECT_FALSE(root.property("nothingYet").toBool());
    EXPECT_EQ(root.property("junkCount").toInt(), 1);
    EXPECT_TRUE(root.property("hasScannedSystemData").toBool());
    // With no refusal the property holds no value at all, which is different from an empty
    // sentence.
    EXPECT_FALSE(root.property("folderError").isValid());

    QObject *trip = view.find(QStringLiteral("stale-Trip.mov"));
    ASSERT_NE(trip, nullptr);
    // The file's date lies 124 days before the fixed clock, and the row shows that age after the
    // name.
    EXPECT_EQ(trip->property("text").toString(), QStringLiteral("Trip.mov 124"));
    call(trip, "toggle");
    // The same object is read again, so this passes only if the row's text follows the selection.
    EXPECT_EQ(trip->property("text").toString(), QStringLiteral("Trip.mov 124 selected"));
    EXPECT_EQ(root.property("selectedBytes").toDouble(), 3000);

    call(view.find(QStringLiteral("copy-a copy.bin")), "toggle");
    EXPECT_EQ(files.selectedDuplicateCopies().size(), 1);

    QObject *backups = view.find(QStringLiteral("category-4"));
    ASSERT_NE(backups, nullptr);
    // The one backup record gives the size 7 and the count 1, and the category starts switched
    // off.
    EXPECT_EQ(backups->property("text").toString(), QStringLiteral("iOS / iPadOS Device Backups 7 1 off"));
    EXPECT_EQ(backups->property("description").toString(), description(SystemDataCategory::iosBackups));
    call(backups, "toggle");
    EXPECT_EQ(backups->property("text").toString(), QStringLiteral("iOS / iPadOS Device Backups 7 1 on"));
    call(&root, "showJunk");
    EXPECT_EQ(files.selectedTab(), LargeFilesTab::systemData);
    // The selection figures follow the current tab: the 3000 bytes ticked among the stale files no
    // longer count. The caches' 40 bytes were selected without a toggle here, and the backups add
    // 7, which makes 47.
    EXPECT_EQ(root.property("selectedCount").toInt(), 2);
    EXPECT_EQ(root.property("selectedBytes").toDouble(), 47);

    ASSERT_TRUE(QMetaObject::invokeMethod(&root, "chooseMinimumSize", Q_ARG(QVariant, 250)));
    EXPECT_EQ(files.minSizeMB(), 250);
    // A new minimum starts another search, so the last call is the one to look at. Megabytes are
    // decimal here: 250 becomes 250,000,000 bytes.
    EXPECT_EQ(std::get<1>(staleFiles.arguments(staleFiles.calls() - 1)), 250'000'000);
}

// As the Files page hands over the folder its chooser gives.
TEST_F(LargeFilesBindingsTest, AChosenFolderIsAddedOrRefused)
{
    QmlTestHarness view(QStringLiteral("Views/qml/LargeFilesBindings.qml"),
                        {{QStringLiteral("files"), QVariant::fromValue(&files)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QObject &root = *view.root();

    const QString projects = home.makeFolder(QStringLiteral("Projects"));
    // The refusal comes first, so that the accepted folder after it also shows that the error is
    // cleared and that the refused one was not added.
    ASSERT_TRUE(QMetaObject::invokeMethod(&root, "addChosenFolder",
                                          Q_ARG(QVariant, QUrl::fromLocalFile(home.filePath("Library")))));
    EXPECT_TRUE(root.property("folderError").isValid());
    ASSERT_TRUE(
        QMetaObject::invokeMethod(&root, "addChosenFolder", Q_ARG(QVariant, QUrl::fromLocalFile(projects))));
    EXPECT_EQ(root.property("folders").toStringList(), QStringList{projects});
    EXPECT_FALSE(root.property("folderError").isValid());
}

TEST_F(LargeFilesBindingsTest, TheWorkspaceReviewsAndMovesAllButTheUntickedLines)
{
    QmlTestHarness view(QStringLiteral("Views/qml/LargeFilesBindings.qml"),
                        {{QStringLiteral("files"), QVariant::fromValue(&files)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QObject &root = *view.root();
    EXPECT_EQ(root.property("planLineCount").toInt(), 0);
    // Selects both stale files, which gives the plan its two lines.
    files.toggleSelectAllFilteredStaleFiles();

    ASSERT_TRUE(QMetaObject::invokeMethod(&root, "reviewAndMoveAllBut",
                                          Q_ARG(QVariant, QStringLiteral("/h/Downloads/Trip.mov"))));
    // Unticking keeps a line in the plan: there are still 2, and the first is the unticked
    // Trip.mov, but only Setup.iso is handed over to be moved.
    EXPECT_EQ(root.property("planLineCount").toInt(), 2);
    EXPECT_EQ(root.property("firstPlanCategory").toString(), QStringLiteral("Stale File (124d)"));
    ASSERT_EQ(moveToTrash.calls(), 1);
    const QList<TrashOperationItem> &moved = std::get<0>(moveToTrash.arguments(0));
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved.first().url, QStringLiteral("/h/Downloads/Setup.iso"));
}

} // namespace
} // namespace tovrel
