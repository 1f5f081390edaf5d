#include "support/FileFindingRecords.h"
#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"
#include "support/TemporaryUserHome.h"
#include "support/Views/AccessibilityAudit.h"
#include "support/Views/PageScene.h"

#include <QAccessible>
#include <QQuickWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace tovrel {
namespace {

using test::duplicateGroup;

class LargeFilesViewTest : public test::PageFixture
{
protected:
    LargeFilesViewModel &largeFiles() { return *state->largeFilesViewModel(); }
    test::QmlScene &show(QSize size = {1200, 780})
    {
        return PageFixture::show(QStringLiteral("LargeFiles/LargeFilesView.qml"), size);
    }

    test::TemporaryUserHome userHome; // where the folder dialog opens
};

// The built-in folder dialog's popup, which Qt makes as a child of the window when it first opens.
QObject *folderDialogPopup(const QQuickWindow *window)
{
    const QObjectList children = window->children();
    const auto found = std::find_if(children.cbegin(), children.cend(), [](const QObject *child) {
        return child->inherits("QQuickFolderDialogImpl");
    });
    return found == children.cend() ? nullptr : *found;
}

TEST_F(LargeFilesViewTest, TheDuplicatesTabExplainsWhatItOffers)
{
    files.duplicates.reply({duplicateGroup("aa", 50'000'000, {"/h/a.bin", "/h/b.bin"})});
    largeFiles().scanDuplicates();
    test::processQueuedEvents();
    show();
    QQuickItem *duplicatesTab = scene->item("tab1");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(duplicatesTab)->text(QAccessible::Name), "Duplicates");
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(duplicatesTab)->state().selected);
    EXPECT_FALSE(scene->item("duplicatesNote")->isVisible());

    scene->click(duplicatesTab);
    EXPECT_EQ(largeFiles().selectedTab(), LargeFilesTab::duplicates);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(duplicatesTab)->state().selected);
    EXPECT_TRUE(scene->item("duplicatesNote")->isVisible());
    EXPECT_EQ(scene->property("duplicatesNote", "text").toString(), "Exact copies. Your originals stay put.");
    EXPECT_FALSE(scene->item("filterBar")->isVisible());
    EXPECT_EQ(scene->property("title", "text").toString(), "50 MB of duplicates");
    expectNoWarnings();
}

// Once a screen reader connects, the two tabs are page tabs of which the current one is selected, and
// Press, offered once, turns to the tab.
TEST_F(LargeFilesViewTest, TheTabsArePageTabsToAScreenReader)
{
    show();
    test::activateAccessibility();
    QAccessibleInterface *oldFiles = QAccessible::queryAccessibleInterface(scene->item("tab0"));
    QAccessibleInterface *duplicates = QAccessible::queryAccessibleInterface(scene->item("tab1"));
    for (QAccessibleInterface *tab : {oldFiles, duplicates}) {
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        EXPECT_TRUE(tab->state().focusable);
        EXPECT_EQ(tab->actionInterface()->actionNames().count(QAccessibleActionInterface::pressAction()), 1);
    }
    EXPECT_TRUE(oldFiles->state().selected);
    EXPECT_FALSE(duplicates->state().selected);

    duplicates->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(largeFiles().selectedTab(), LargeFilesTab::duplicates);
    EXPECT_FALSE(oldFiles->state().selected);
    EXPECT_TRUE(duplicates->state().selected);
    expectNoWarnings();
}

TEST_F(LargeFilesViewTest, ScanningWithoutAccessTurnsThePromptIntoTheScan)
{
    access = FullDiskAccessStatus::denied;
    state->refreshFullDiskAccessStatus();
    show({980, 700});
    ASSERT_TRUE(scene->item("accessPrompt")->isVisible());
    EXPECT_EQ(scene->property("promptTitle", "text").toString(), "Files need your OK");

    files.staleFiles.hold();
    scene->click(scene->item("scanWithoutAccessButton"));
    finishSystemPart();
    EXPECT_TRUE(largeFiles().isScanningStale());
    EXPECT_FALSE(scene->item("accessPrompt")->isVisible());
    EXPECT_EQ(scene->property("title", "text").toString(), "Finding old files");
    expectNoWarnings();
}

TEST_F(LargeFilesViewTest, AFolderChosenInTheDialogIsListedToStopScanning)
{
    const QString projects = userHome.makeFolder(QStringLiteral("Projects"));
    userHome.makeFolder(QStringLiteral("Projects/alpha"));
    const QString beta = userHome.makeFolder(QStringLiteral("Projects/beta"));
    show();
    const auto chooseFolder = [this] {
        test::openMoreFilters(*scene);
        scene->click(scene->item("addFolderItem"));
        return folderDialogPopup(scene->window());
    };
    const auto folderOf = [](const QObject *dialog, const char *property) {
        return dialog->property(property).toUrl().toLocalFile();
    };

    QObject *dialog = chooseFolder();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->property("visible").toBool());
    EXPECT_EQ(dialog->property("title").toString(),
              "Choose Folder to Scan for Large, Stale & Duplicate Files");
    // Dark from the window's palette, the path bar too.
    const auto *palette = dialog->property("palette").value<QObject *>();
    EXPECT_TRUE(test::sameColour(test::colour(palette->property("window")),
                                 test::colour(scene->evaluate("Glass.panel"))));
    const QList<QObject *> parts = dialog->findChildren<QObject *>();
    const auto bar = std::find_if(parts.cbegin(), parts.cend(), [](const QObject *part) {
        return part->inherits("QQuickFolderBreadcrumbBar");
    });
    ASSERT_NE(bar, parts.cend());
    EXPECT_TRUE(
        test::sameColour(test::colour((*bar)->property("background").value<QObject *>()->property("color")),
                         test::colour(scene->evaluate("Glass.ground"))));
    QMetaObject::invokeMethod(dialog, "reject");
    EXPECT_TRUE(largeFiles().customFolders().isEmpty());

    // Entered, a folder highlights its first subfolder by itself; Open adds the folder shown.
    dialog = chooseFolder();
    dialog->setProperty("currentFolder", QUrl::fromLocalFile(projects));
    ASSERT_NE(folderOf(dialog, "selectedFolder"), projects);
    QMetaObject::invokeMethod(dialog, "accept");
    EXPECT_EQ(largeFiles().customFolders(), QStringList{projects});
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->property("visible").toBool(); }));
    test::openMoreFilters(*scene);
    QQuickItem *stop = scene->item("stopScanning0");
    EXPECT_EQ(stop->property("text").toString(), "Stop scanning Projects");
    scene->click(stop);
    EXPECT_TRUE(largeFiles().customFolders().isEmpty());

    // It opens in the home folder again; a subfolder the user picks is what Open adds.
    dialog = chooseFolder();
    EXPECT_EQ(folderOf(dialog, "currentFolder"), userHome.path());
    dialog->setProperty("currentFolder", QUrl::fromLocalFile(projects));
    dialog->setProperty("selectedFolder", QUrl::fromLocalFile(beta));
    QMetaObject::invokeMethod(dialog, "accept");
    EXPECT_EQ(largeFiles().customFolders(), QStringList{beta});
    expectNoWarnings();
}

TEST_F(LargeFilesViewTest, ARefusedFolderShowsItsSentenceInAmber)
{
    show();
    EXPECT_FALSE(scene->item("folderError")->isVisible());
    largeFiles().addCustomFolder(QUrl::fromLocalFile(home.path()));
    QQuickItem *error = scene->item("folderError");
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->property("text").toString(), largeFiles().customFolderError().value_or(QString()));
    EXPECT_FALSE(error->property("text").toString().isEmpty());
    EXPECT_TRUE(test::sameColour(test::colour(error->property("color")),
                                 test::colour(scene->evaluate("Glass.amber"))));
    expectNoWarnings();
}

} // namespace
} // namespace tovrel
