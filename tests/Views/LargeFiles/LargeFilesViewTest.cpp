#include "Views/LargeFiles/FolderChooser.h"
#include "support/FileFindingRecords.h"
#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"
#include "support/TemporaryUserHome.h"
#include "support/Views/AccessibilityAudit.h"
#include "support/Views/DrawnText.h"
#include "support/Views/ObjectSearch.h"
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
    // Dereferences without a check, so the fixture's state must exist before a test calls this.
    LargeFilesViewModel &largeFiles() { return *state->largeFilesViewModel(); }
    // Hides the base's show to fix the page under test; a test chooses only the window size.
    test::QmlScene &show(QSize size = {1200, 780})
    {
        return PageFixture::show(QStringLiteral("LargeFiles/LargeFilesView.qml"), size);
    }

    QQuickItem *page() const { return scene->root(); }

    test::TemporaryUserHome userHome; // where the folder chooser opens
};

TEST_F(LargeFilesViewTest, TheDuplicatesTabExplainsWhatItOffers)
{
    // The reply is set before the scan asks for it, and the scan is finished before the page is
    // shown, so the page opens with its results already there.
    files.duplicates.reply({duplicateGroup("aa", 50'000'000, {"/h/a.bin", "/h/b.bin"})});
    largeFiles().scanDuplicates();
    test::processQueuedEvents();
    show();
    QQuickItem *duplicatesTab = scene->item("tab1");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(duplicatesTab)->text(QAccessible::Name), "Duplicates");
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(duplicatesTab)->state().selected);
    // The note belongs to the duplicates tab, so it has to be hidden while the other tab is
    // current.
    EXPECT_FALSE(scene->item("duplicatesNote")->isVisible());

    scene->click(duplicatesTab);
    EXPECT_EQ(largeFiles().selectedTab(), LargeFilesTab::duplicates);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(duplicatesTab)->state().selected);
    EXPECT_TRUE(scene->item("duplicatesNote")->isVisible());
    EXPECT_EQ(scene->property("duplicatesNote", "text").toString(), "Exact copies. Your originals stay put.");
    EXPECT_FALSE(scene->item("filterBar")->isVisible());
    // Two paths share the 50,000,000 bytes given for the group, yet the title says 50 MB and not
    // 100: one of the two stays, so only the other counts.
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

    // Goes through the accessibility action instead of a click, which proves that a screen
    // reader's press reaches the view model too. The same two interfaces are then asked again, so
    // their states must follow the change and not keep what was true at first.
    duplicates->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(largeFiles().selectedTab(), LargeFilesTab::duplicates);
    EXPECT_FALSE(oldFiles->state().selected);
    EXPECT_TRUE(duplicates->state().selected);
    expectNoWarnings();
}

TEST_F(LargeFilesViewTest, ScanningWithoutAccessTurnsThePromptIntoTheScan)
{
    // Changing the variable alone does not tell the state anything; it has to read the status
    // again before the page is shown, or the prompt would not be there.
    access = FullDiskAccessStatus::denied;
    state->refreshFullDiskAccessStatus();
    show({980, 700});
    ASSERT_TRUE(scene->item("accessPrompt")->isVisible());
    EXPECT_EQ(scene->property("promptTitle", "text").toString(), "Files need your OK");

    // Holding the search keeps the scan unfinished. With an answer at hand the scan could be over
    // before the checks below, and neither the scanning flag nor the title would be seen.
    files.staleFiles.hold();
    scene->click(scene->item("scanWithoutAccessButton"));
    finishSystemPart();
    EXPECT_TRUE(largeFiles().isScanningStale());
    EXPECT_FALSE(scene->item("accessPrompt")->isVisible());
    EXPECT_EQ(scene->property("title", "text").toString(), "Finding old files");
    expectNoWarnings();
}

// The folder chooser driven by the keyboard: it opens on the home folder, the arrows select, Return enters,
// "Open" adds the selected subfolder or else the folder shown, and Escape adds nothing.
TEST_F(LargeFilesViewTest, AFolderChosenByKeyboardIsListedToStopScanning)
{
    // Projects gets two subfolders, so that selecting the second one shows the arrows really
    // moving along the list.
    const QString projects = userHome.makeFolder(QStringLiteral("Projects"));
    userHome.makeFolder(QStringLiteral("Projects/alpha"));
    const QString beta = userHome.makeFolder(QStringLiteral("Projects/beta"));
    show();
    QObject *sheet = scene->object(QStringLiteral("folderSheet"));
    // Looks for parts below the sheet instead of through the scene. The result is null when
    // nothing of that name exists or it is no visual item, so callers check it where the row may
    // be missing.
    const auto part = [sheet](const char *name) {
        return qobject_cast<QQuickItem *>(test::findObject(sheet, QString::fromLatin1(name)));
    };
    auto *chooser = sheet->property("chooser").value<FolderChooser *>();
    ASSERT_NE(chooser, nullptr);
    const auto press = [this](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(scene->window(), key, modifiers);
    };
    // Each press that changes folders waits until the new one is shown.
    const auto pressToShow = [&](Qt::Key key, const QString &folder, Qt::KeyboardModifiers modifiers = {}) {
        press(key, modifiers);
        // A failed ASSERT inside a lambda leaves only the lambda, so the test body runs on after
        // the failure is recorded.
        ASSERT_TRUE(QTest::qWaitFor([&] { return chooser->folder() == folder; }));
        scene->settle();
    };
    // Opens the chooser the way a user does, from the menu. The wait for the home folder matters
    // on later openings as well: the sheet may have been left in Projects, and it must start at
    // home again. Focus is checked last because the key presses that follow go to whatever has it.
    const auto chooseFolder = [&] {
        test::openMoreFilters(*scene);
        scene->click(scene->item(QStringLiteral("addFolderItem")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->property("opened").toBool(); }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return chooser->folder() == userHome.path(); }));
        scene->settle();
        ASSERT_TRUE(part("folderList")->hasActiveFocus());
    };
    const auto waitUntilClosed = [&] {
        // Waits for the sheet to be gone from view, since the next step works on the page behind
        // it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet->property("visible").toBool(); }));
    };

    chooseFolder();
    EXPECT_EQ(sheet->property("title").toString(),
              "Choose Folder to Scan for Large, Stale & Duplicate Files");
    EXPECT_TRUE(page()->property("isSheetOpen").toBool());
    press(Qt::Key_Escape);
    waitUntilClosed();
    EXPECT_TRUE(largeFiles().customFolders().isEmpty());
    EXPECT_FALSE(page()->property("isSheetOpen").toBool());

    chooseFolder();
    // Nothing is selected at first, so one Down selects the first row. Projects is the only folder
    // made directly in the home, and Return enters it.
    press(Qt::Key_Down);
    pressToShow(Qt::Key_Return, projects);
    // Two presses go from no selection to row 0, alpha, and on to row 1, beta, which is why child
    // 1 is read below.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    QAccessibleInterface *row = QAccessible::queryAccessibleInterface(part("folderList"))->child(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(QAccessible::Name), "beta");
    EXPECT_TRUE(row->state().selected);
    scene->click(part("openFolderButton"));
    waitUntilClosed();
    // The folder shown is still Projects, so getting beta proves that the selection wins over the
    // folder shown.
    EXPECT_EQ(largeFiles().customFolders(), QStringList{beta});
    test::openMoreFilters(*scene);
    // The entries are numbered from 0, and beta is the only folder added.
    QQuickItem *stop = scene->item("stopScanning0");
    EXPECT_EQ(stop->property("text").toString(), "Stop scanning beta");
    scene->click(stop);
    EXPECT_TRUE(largeFiles().customFolders().isEmpty());
    // The menu has to be closed before chooseFolder opens it again.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !scene->object(QStringLiteral("moreFiltersMenu"))->property("visible").toBool(); }));

    // Entered, a folder has nothing selected, so Return opens the folder shown. Backspace and Alt+Up go
    // back up with the folder left selected and highlighted, so Return enters it again.
    chooseFolder();
    press(Qt::Key_Down);
    pressToShow(Qt::Key_Return, projects);
    press(Qt::Key_Down);
    pressToShow(Qt::Key_Return, projects + QStringLiteral("/alpha"));
    pressToShow(Qt::Key_Backspace, projects);
    QQuickItem *alpha = part("folderRow:alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_TRUE(alpha->property("isSelected").toBool());
    EXPECT_TRUE(alpha->property("isListFocused").toBool());
    pressToShow(Qt::Key_Return, projects + QStringLiteral("/alpha"));
    pressToShow(Qt::Key_Backspace, projects);
    // Going up leaves Projects selected, so the Return after this enters it without a Down first.
    pressToShow(Qt::Key_Up, userHome.path(), Qt::AltModifier);
    pressToShow(Qt::Key_Return, projects);
    // A plain press without waiting for a folder: with nothing selected, Return closes the sheet
    // and the folder shown stays the same.
    press(Qt::Key_Return);
    waitUntilClosed();
    EXPECT_EQ(largeFiles().customFolders(), QStringList{projects});
    expectNoWarnings();
}

// With the pointer: a click selects a subfolder, a double click enters it, a crumb of the path goes back
// there, and the folder shown is no crumb to click.
TEST_F(LargeFilesViewTest, TheMouseSelectsEntersAndGoesBackAlongThePath)
{
    const QString projects = userHome.makeFolder(QStringLiteral("Projects"));
    userHome.makeFolder(QStringLiteral("Projects/alpha"));
    show();
    QObject *sheet = scene->object(QStringLiteral("folderSheet"));
    auto *chooser = sheet->property("chooser").value<FolderChooser *>();
    // Settles the scene before each lookup, so that rows and crumbs made for a folder just entered
    // can be found.
    const auto part = [&](const QString &name) {
        scene->settle();
        return qobject_cast<QQuickItem *>(test::findObject(sheet, name));
    };
    // Opens the sheet directly, without the menu. A QML function with untyped parameters takes
    // them as QVariant, so the URL has to be wrapped as one for the call to match.
    QMetaObject::invokeMethod(sheet, "openAt", Q_ARG(QVariant, QUrl::fromLocalFile(userHome.path())));
    ASSERT_TRUE(QTest::qWaitFor([&] { return chooser->folder() == userHome.path(); }));

    QQuickItem *row = part(QStringLiteral("folderRow:Projects"));
    ASSERT_NE(row, nullptr);
    scene->click(row);
    // One click changes only what would be chosen; the folder shown is still the home.
    EXPECT_EQ(chooser->chosenFolder().toLocalFile(), projects);
    QTest::mouseDClick(scene->window(), Qt::LeftButton, {}, scene->centreOf(row));
    ASSERT_TRUE(QTest::qWaitFor([&] { return chooser->folder() == projects; }));
    // An index of -1 means that nothing is selected, as is expected in a folder just entered.
    EXPECT_EQ(chooser->selectedIndex(), -1);

    // The last crumb is the folder shown, here Projects, and the one before it is the home. With 4
    // crumbs, homeCrumb is 2, and crumb3 is the button that must be hidden.
    const int homeCrumb = int(chooser->crumbs().size()) - 2;
    EXPECT_FALSE(part(QStringLiteral("crumb%1").arg(homeCrumb + 1))->isVisible());
    scene->click(part(QStringLiteral("crumb%1").arg(homeCrumb)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return chooser->folder() == userHome.path(); }));
    // The window's own button sizes, not a smaller kind of the sheet's.
    EXPECT_GE(part(QStringLiteral("openFolderButton"))->height(), 50);
    EXPECT_GE(part(QStringLiteral("cancelFolderButton"))->height(), 36);
    scene->click(part(QStringLiteral("cancelFolderButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet->property("visible").toBool(); }));
    EXPECT_TRUE(largeFiles().customFolders().isEmpty());
    expectNoWarnings();
}

// Folders named to pass for others read as what they are: in the rows, on the path, and to a screen
// reader; the real name is still what is entered.
TEST_F(LargeFilesViewTest, TheChooserShowsDisguisedFolderNamesAsTheyAre)
{
    // U+202E turns the writing direction around, so drawn as it stands this name would seem to end
    // in .pdf although it ends in .exe.
    const QString disguised = userHome.makeFolder(QStringLiteral("invoice\u202Efdp.exe"));
    // U+200B has no width, so this name would look just like the plain "hidden" made next. The two
    // are different folders on disk and need to be told apart in the list.
    userHome.makeFolder(QStringLiteral("\u200B\u200Bhidden"));
    userHome.makeFolder(QStringLiteral("hidden"));
    userHome.makeFolder(QStringLiteral("line1\nline2"));
    show();
    test::activateAccessibility();
    QObject *sheet = scene->object(QStringLiteral("folderSheet"));
    auto *chooser = sheet->property("chooser").value<FolderChooser *>();
    QMetaObject::invokeMethod(sheet, "openAt", Q_ARG(QVariant, QUrl::fromLocalFile(userHome.path())));
    // Waits for the four rows as well as the folder, since the checks below read every row.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return chooser->folder() == userHome.path() && chooser->rowCount() == 4; }));
    scene->settle();

    auto *list = qobject_cast<QQuickItem *>(test::findObject(sheet, QStringLiteral("folderList")));
    const QString invoice = QStringLiteral("invoice\\u{202E}fdp.exe");
    // Already in sorted order, because the names read from the rows are sorted before the
    // comparison. A backslash sorts before lower-case letters, so the escaped "hidden" comes
    // first.
    const QStringList shown{QStringLiteral("\\u{200B}\\u{200B}hidden"), QStringLiteral("hidden"), invoice,
                            QStringLiteral("line1\\u{000A}line2")};
    for (const QString &name : shown) {
        const QList<QQuickItem *> texts = test::textsHolding(list, name);
        // textsHolding also finds texts that merely contain the name: "hidden" is part of the
        // escaped one too. Counting exact matches makes sure that each name has one text of its
        // own.
        EXPECT_EQ(std::count_if(texts.cbegin(), texts.cend(),
                                [&](QQuickItem *text) { return text->property("text").toString() == name; }),
                  1)
            << name.toStdString();
    }
    // The line break must appear only in its escaped form, or one folder could look like two rows.
    EXPECT_TRUE(test::textsHolding(list, QStringLiteral("\n")).isEmpty());
    const QQuickItem *invoiceText = test::textsHolding(list, invoice).value(0);
    ASSERT_NE(invoiceText, nullptr);
    // The text property cannot show in which order the characters are drawn, so the drawn order is
    // checked on its own.
    EXPECT_TRUE(test::drawnOrder(invoiceText).endsWith(".exe"))
        << test::drawnOrder(invoiceText).toStdString();
    QAccessibleInterface *rows = QAccessible::queryAccessibleInterface(list);
    QStringList read;
    for (int row = 0; row < rows->childCount(); ++row) {
        read << rows->child(row)->text(QAccessible::Name);
    }
    read.sort();
    EXPECT_EQ(read, shown);

    // Rows are found by the name they show, while the folder entered below is compared with the
    // real path.
    auto *row = qobject_cast<QQuickItem *>(test::findObject(sheet, QStringLiteral("folderRow:") + invoice));
    ASSERT_NE(row, nullptr);
    QTest::mouseDClick(scene->window(), Qt::LeftButton, {}, scene->centreOf(row));
    ASSERT_TRUE(QTest::qWaitFor([&] { return chooser->folder() == disguised; }));
    scene->settle();
    EXPECT_EQ(chooser->crumbs().last(), invoice);
    auto *crumbs = qobject_cast<QQuickItem *>(test::findObject(sheet, QStringLiteral("crumbs")));
    // The folder shown is plain text; its hidden button twin does not count.
    QList<QQuickItem *> crumb = test::textsHolding(crumbs, invoice);
    crumb.removeIf([](const QQuickItem *text) { return !text->isVisible(); });
    ASSERT_EQ(crumb.size(), 1);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(crumb.first())->text(QAccessible::Name), invoice);
    EXPECT_TRUE(test::drawnOrder(crumb.first()).endsWith(".exe"));
    expectNoWarnings();
}

TEST_F(LargeFilesViewTest, ARefusedFolderShowsItsSentenceInAmber)
{
    show();
    EXPECT_FALSE(scene->item("folderError")->isVisible());
    // The fixture's home folder itself is the one refused here; it is not the userHome in which
    // the chooser opens.
    largeFiles().addCustomFolder(QUrl::fromLocalFile(home.path()));
    QQuickItem *error = scene->item("folderError");
    EXPECT_TRUE(error->isVisible());
    // Compared with the view model's own sentence, so its wording is not repeated here. A missing
    // error becomes an empty string, and the next check rules out that both sides are merely
    // empty.
    EXPECT_EQ(error->property("text").toString(), largeFiles().customFolderError().value_or(QString()));
    EXPECT_FALSE(error->property("text").toString().isEmpty());
    EXPECT_TRUE(test::sameColour(test::colour(error->property("color")),
                                 test::colour(scene->evaluate("Glass.amber"))));
    expectNoWarnings();
}

} // namespace
} // namespace tovrel
