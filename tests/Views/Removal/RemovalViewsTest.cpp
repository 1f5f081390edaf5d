/*
 * Drives the removal panel and the message that follows it through a real QML scene, with mouse,
 * keyboard and accessibility actions, while fakes stand in for moving to the Trash and putting
 * back. A typical pass publishes findings, opens the panel for a source, acts on it, and then
 * checks the controller, the items drawn and the calls the fakes recorded. Scene changes need
 * settle() before they are read, and answers from the fakes need the queued events processed
 * first. Fakes and scene live as long as one test, so loops inside a test see call counts grow.
 */
#include "Views/Components/TwoLineText.h"
#include "Views/Workspace/WorkspaceController.h"

#include "support/FileFindingRecords.h"
#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"
#include "support/Views/DrawnText.h"
#include "support/Views/ObjectSearch.h"
#include "support/Views/QmlScene.h"
#include "support/Views/WorkspaceFixture.h"

#include <QAccessible>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::drawnOrder;
using test::processQueuedEvents;
using test::QmlScene;
using test::textsHolding;

// The workspace alone over the fake state, with reduce motion on so panels and messages change at once,
// and three caches found for a junk removal.
class RemovalViewsTest : public test::WorkspaceFixture
{
protected:
    // The state has to exist before findings are published into it, and both come before the scene
    // that shows them. The sizes 10 and 20 differ so that a total tells which item is still
    // ticked.
    void SetUp() override
    {
        makeState();
        publishJunk(
            {test::systemDataItem(SystemDataCategory::userCaches, home.filePath("Library/Caches/a"), 10),
             test::systemDataItem(SystemDataCategory::userCaches, home.filePath("Library/Caches/b"), 20)});
        scene = showWorkspaceView(QSize(1200, 780));
        workspace = qobject_cast<WorkspaceController *>(scene->object(QStringLiteral("workspaceController")));
    }

    // A QML warning gathered by the scene fails the test, even if its own expectations all held.
    void TearDown() override
    {
        EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().join('\n').toStdString();
    }

    QQuickItem *panelItem(const QString &name) const { return within("panel", name); }

    // An item inside the workspace's panel or message shown.
    QQuickItem *within(const char *layer, const QString &name) const
    {
        // The root's property named by layer ("panel" or "message" here) holds the item to search
        // from, which keeps out items of the same name elsewhere in the workspace. The result is
        // null when no such item is found, so callers check it before use where absence is
        // possible.
        return qobject_cast<QQuickItem *>(
            test::findObject(scene->root()->property(layer).value<QQuickItem *>(), name));
    }

    // Opens the panel directly through the controller, without going by way of a page. The card
    // must hold the focus, since the tests send Escape, Tab and Return to the window and rely on
    // the card getting them. A failed ASSERT here leaves just this helper; the calling test
    // carries on.
    void showPanel()
    {
        workspace->review(RemovalRequest::Source::junk);
        scene->settle();
        ASSERT_NE(panelItem(QStringLiteral("card")), nullptr);
        ASSERT_TRUE(panelItem(QStringLiteral("card"))->hasActiveFocus());
    }

    // Declared before the scene, so it is set up first and destroyed last: motion stays reduced
    // for the scene's whole life.
    const test::ReducedMotion reducedMotion;
    std::unique_ptr<QmlScene> scene;
    // Belongs to the scene and is not owned here. Whenever scene is replaced, it must be looked up
    // again.
    WorkspaceController *workspace = nullptr;
};

// Goes through the page's own button, where the other tests call review(). The first settle brings
// the junk page up so that the click has a button to land on.
TEST_F(RemovalViewsTest, TheJunkPagesClearOpensThePanel)
{
    workspace->open(NavigationSection::junk);
    scene->settle();
    scene->click(scene->item(QStringLiteral("clearButton")));
    scene->settle();
    ASSERT_TRUE(workspace->isShowingRequest());
    EXPECT_EQ(workspace->request()->source, RemovalRequest::Source::junk);
    EXPECT_NE(panelItem(QStringLiteral("card")), nullptr);
}

// Each pass opens the panel afresh, since the one before has closed it.
TEST_F(RemovalViewsTest, EscapeADimClickCancelAndReturnOnAFocusedCancelEachCancel)
{
    for (const char *way : {"escape", "dim", "cancel", "return on cancel"}) {
        SCOPED_TRACE(way);
        showPanel();
        if (QByteArray(way) == "escape") {
            QTest::keyClick(scene->window(), Qt::Key_Escape);
        } else if (QByteArray(way) == "dim") {
            // A point near the window's top left corner, clear of the card, so the click lands on
            // the dimmed area.
            QTest::mouseClick(scene->window(), Qt::LeftButton, {}, QPoint(40, 40));
        } else if (QByteArray(way) == "cancel") {
            scene->click(panelItem(QStringLiteral("cancelButton")));
        } else {
            // By keyboard alone: Tab until the ring is on "Cancel", while "Move" stays the default.
            const QQuickItem *cancel = panelItem(QStringLiteral("cancelButton"));
            // The limit of 30 ends the loop if the focus never reaches "Cancel"; the assertion
            // after it then reports that.
            for (int tabs = 0; tabs < 30 && scene->window()->activeFocusItem() != cancel; ++tabs) {
                QTest::keyClick(scene->window(), Qt::Key_Tab);
            }
            ASSERT_EQ(scene->window()->activeFocusItem(), cancel);
            // "Move" is still the default here, so Return would confirm the move if the focused
            // button did not come first.
            ASSERT_TRUE(panelItem(QStringLiteral("moveButton"))->property("isDefault").toBool());
            QTest::keyClick(scene->window(), Qt::Key_Return);
        }
        scene->settle();
        EXPECT_FALSE(workspace->isShowingRequest());
    }
    // Counted over all four passes: none of the ways out may have started a move.
    EXPECT_EQ(files.moveToTrash.calls(), 0);
}

// Follows one removal from confirming to its message, with the move held open in between to try
// the ways of cancelling.
TEST_F(RemovalViewsTest, ReturnConfirmsAndWhileMovingNothingCancels)
{
    showPanel();
    // Unticking a row keeps its path. Unticked by an assistive technology, the row does not take the
    // focus, whose key Return would then be.
    QAccessible::queryAccessibleInterface(panelItem("fileRow:" + home.filePath("Library/Caches/a")))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::toggleAction());
    // Of 10 + 20 bytes, unticking "a" leaves 20.
    EXPECT_EQ(scene->evaluate(QStringLiteral("panel.model.title")).toString(), "Move 20 bytes to Trash?");
    // Must come before Return: held, the fake records the call but does not answer until finish(),
    // which keeps the panel in its moving state.
    files.moveToTrash.hold();
    QTest::keyClick(scene->window(), Qt::Key_Return);
    ASSERT_EQ(files.moveToTrash.calls(), 1);
    // The first argument of the first call is the list of items to move, and just "b" is left in
    // it.
    EXPECT_EQ(std::get<0>(files.moveToTrash.arguments(0)).size(), 1);
    scene->settle();
    EXPECT_TRUE(panelItem(QStringLiteral("spinner"))->isVisible());
    EXPECT_EQ(panelItem(QStringLiteral("moveButton"))->property("text").toString(), "Moving");

    // Both would close the panel before the move begins; now neither may.
    QTest::keyClick(scene->window(), Qt::Key_Escape);
    QTest::mouseClick(scene->window(), Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_FALSE(panelItem(QStringLiteral("cancelButton"))->isEnabled());
    EXPECT_TRUE(workspace->isShowingRequest());

    // Answers call number 0. The answer arrives through the event queue, so the events are
    // processed first and the scene settles after that.
    files.moveToTrash.finish(0, {.trashedURLs = {home.filePath("Library/Caches/b")},
                                 .restorable = {{home.filePath("Library/Caches/b"), QStringLiteral("/t/b")}},
                                 .freedBytes = 20,
                                 .failures = {}});
    processQueuedEvents();
    scene->settle();
    EXPECT_FALSE(workspace->isShowingRequest());
    // The message names what moved and offers put back, which runs once.
    ASSERT_NE(within("message", "message"), nullptr);
    // The alert role lets assistive technologies announce the message, and its name has to carry
    // the same sentence that is shown.
    QAccessibleInterface *alert = QAccessible::queryAccessibleInterface(within("message", "message"));
    EXPECT_EQ(alert->role(), QAccessible::AlertMessage);
    EXPECT_EQ(alert->text(QAccessible::Name), "20 bytes moved to Trash");
    scene->click(within("message", "putBackButton"));
    processQueuedEvents();
    EXPECT_EQ(putBack.calls(), 1);
}

// A message's button pressed from the keyboard: the message goes, and the focus stays in the workspace, on
// the message that follows, the lone "Put back" or the page.
TEST_F(RemovalViewsTest, AMessagesButtonPressedByKeyboardKeepsTheFocusInTheWorkspace)
{
    // With both operations held, each pass decides when they end, and the message can be examined
    // in between.
    files.moveToTrash.hold();
    putBack.hold();
    for (const char *pressed : {"putBackButton", "dismissButton"}) {
        SCOPED_TRACE(pressed);
        showPanel();
        // The index of the call about to be made. The fake keeps its calls across passes, so it is
        // 0 in the first and 1 in the second.
        const qsizetype move = files.moveToTrash.calls();
        workspace->confirm(workspace->request()->idText(), {});
        ASSERT_EQ(files.moveToTrash.calls(), move + 1);
        files.moveToTrash.finish(move,
                                 {.trashedURLs = {home.filePath("Library/Caches/b")},
                                  .restorable = {{home.filePath("Library/Caches/b"), QStringLiteral("/t/b")}},
                                  .freedBytes = 20,
                                  .failures = {}});
        processQueuedEvents();
        scene->settle();
        QQuickItem *button = within("message", pressed);
        ASSERT_NE(button, nullptr);
        // Takes the focus as if reached by Tab, so that the following Return presses this button
        // and not a default one.
        button->forceActiveFocus(Qt::TabFocusReason);
        const qsizetype putBackCalls = putBack.calls();
        QTest::keyClick(scene->window(), Qt::Key_Return);
        // Just "Put back" starts an operation that needs an answer; finishing one that was never
        // started would make no sense for "Dismiss".
        if (putBack.calls() > putBackCalls)
            putBack.finish(putBackCalls, {});
        processQueuedEvents();
        scene->settle();

        // Putting back ends in a message of its own, while dismissing leaves none.
        EXPECT_EQ(workspace->hasToast(), QLatin1String(pressed) == QLatin1String("putBackButton"));
        // Climbs from the focused item through its parents. Reaching the layer's item means the
        // focus is inside it; running out of parents, or having no such layer, gives false.
        const auto holds = [&](const char *layer) {
            QQuickItem *holder = scene->root()->property(layer).value<QQuickItem *>();
            QQuickItem *focused = scene->window()->activeFocusItem();
            while (focused && holder && focused != holder)
                focused = focused->parentItem();
            return holder && focused == holder;
        };
        // The lone "Put back" takes the place of a message dismissed.
        const bool onLonePutBack =
            scene->window()->activeFocusItem() == scene->item(QStringLiteral("lonePutBack"));
        EXPECT_TRUE(holds("message") || holds("page") || onLonePutBack) << scene->window()->activeFocusItem();
    }
}

// A long list makes the tallest card; it stands above the dock and its badges, its list giving way
// where the window is short, and still shows its buttons.
TEST_F(RemovalViewsTest, TheCardStandsClearOfTheDockAndItsBadges)
{
    // Nine rows make the list long enough to press the card against the space it has.
    QList<SystemDataItem> caches;
    for (int index = 0; index < 9; ++index) {
        caches << test::systemDataItem(SystemDataCategory::userCaches,
                                       home.filePath(QStringLiteral("Library/Caches/c%1").arg(index)),
                                       1'000'000);
    }
    publishJunk(caches);
    for (const QSize size : {QSize(1200, 820), QSize(980, 700)}) {
        SCOPED_TRACE(size.height());
        // Replacing the scene destroys the former one and its controller with it, hence the new
        // lookup on the next line.
        scene = showWorkspaceView(size);
        workspace = qobject_cast<WorkspaceController *>(scene->object(QStringLiteral("workspaceController")));
        showPanel();
        QQuickItem *card = panelItem(QStringLiteral("card"));
        // Card, dock and badges have different parents, so their frames are compared in scene
        // coordinates.
        const QRectF cardFrame = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        QQuickItem *dock = scene->item(QStringLiteral("dock"));
        QRectF dockFrame = dock->mapRectToScene(QRectF(0, 0, dock->width(), dock->height()));
        // Badges may reach beyond the dock's own rectangle, so each visible one is united with it.
        // The callback answers false even for a badge, so that the search does not end at the
        // first.
        test::searchObjects(dock, [&dockFrame](QObject *object) {
            auto *badge = qobject_cast<QQuickItem *>(object);
            if (badge && object->objectName() == QLatin1String("badge") && badge->isVisible()) {
                dockFrame |= badge->mapRectToScene(QRectF(0, 0, badge->width(), badge->height()));
            }
            return false;
        });
        // The y axis points down: the card is above the dock when its bottom is the smaller
        // number. The check on its top rules out a card that makes room by sliding out of the
        // window.
        EXPECT_LT(cardFrame.bottom(), dockFrame.top()) << cardFrame.bottom() << " " << dockFrame.top();
        EXPECT_GE(cardFrame.top(), 0);
        for (const char *button : {"moveButton", "cancelButton"}) {
            QQuickItem *item = panelItem(QString::fromLatin1(button));
            ASSERT_NE(item, nullptr) << button;
            // Asks for the button's whole rectangle, so one partly pushed out of the card fails as
            // well.
            EXPECT_TRUE(cardFrame.contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))))
                << button;
        }
    }
}

TEST_F(RemovalViewsTest, HideFilesNarrowsTheCardAtOnceUnderReduceMotion)
{
    showPanel();
    EXPECT_EQ(panelItem(QStringLiteral("card"))->width(), 520);
    EXPECT_TRUE(panelItem(QStringLiteral("fileList"))->isVisible());
    scene->click(panelItem(QStringLiteral("filesButton")));
    // Read without settling after the click, because the change from 520 to 420 must be immediate
    // and not the end of an animation.
    EXPECT_EQ(panelItem(QStringLiteral("card"))->width(), 420);
    EXPECT_FALSE(panelItem(QStringLiteral("files"))->isVisible());
    EXPECT_EQ(panelItem(QStringLiteral("filesButton"))->property("text").toString(), "See every file");
}

// A path too long for two lines is cut once in the middle, as a tile's name, and never broken
// inside a word by a cut of its own.
TEST_F(RemovalViewsTest, ALongPathOfARowIsCutOnceInTheMiddleAsATilesName)
{
    const QString path = home.filePath(QStringLiteral(
        "Library/Saved Application State/com.example.PhotoLibraryOrganiserProfessional.savedState/"
        "windows-and-restorable-state-of-every-open-document.plist"));
    // Published with the scene already up, and before the panel opens, so the request is built
    // from this one path.
    publishJunk({test::systemDataItem(SystemDataCategory::userCaches, path, 30)});
    showPanel();
    QQuickItem *row = panelItem("fileRow:" + path);
    const auto *label = qobject_cast<QQuickItem *>(test::findObject(row, QStringLiteral("path")));
    ASSERT_NE(label, nullptr);
    const QString shown = label->property("text").toString();
    // U+2026 is the ellipsis. Exactly one means the path was shortened, and in a single place.
    EXPECT_EQ(shown.count(QChar(0x2026)), 1) << shown.toStdString();
    // Recomputed with the label's own font and width, because where the cut falls depends on both.
    EXPECT_EQ(shown, cutToTwoLines(row->property("abbreviatedPath").toString(),
                                   label->property("font").value<QFont>(), label->width()));
    EXPECT_LE(label->property("lineCount").toInt(), 2);
    // The text item must find nothing left to cut: if it shortened the string again, a second cut
    // would appear that the text property does not show.
    EXPECT_FALSE(label->property("truncated").toBool());
}

TEST_F(RemovalViewsTest, AnOverrideInAFileNameCannotDisguiseItsTileOrItsPanelRow)
{
    // U+202E reverses what follows it, so drawn raw this name would look like "invoiceexe.pdf" and
    // hide that it is an .exe.
    const QString path = home.filePath(QStringLiteral("Downloads/invoice\u202Efdp.exe"));
    publishOldFiles({test::oldFile(path, 5'000'000, daysAgo(400))});
    workspace->open(NavigationSection::largeFiles);
    scene->settle();

    QQuickItem *tile = scene->item(QStringLiteral("tile:") + path);
    const QList<QQuickItem *> tileNames = textsHolding(tile, QStringLiteral("invoice"));
    ASSERT_EQ(tileNames.size(), 1);
    EXPECT_EQ(tileNames.first()->property("text").toString(), "invoice\\u{202E}fdp.exe");
    // The text property alone does not prove what is seen, so the order in which the characters
    // are drawn is checked too.
    EXPECT_TRUE(drawnOrder(tileNames.first()).endsWith(".exe"))
        << drawnOrder(tileNames.first()).toStdString();
    // A screen reader gets the escaped name as well, followed by a comma and further details.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(tile)
                    ->text(QAccessible::Name)
                    .startsWith("invoice\\u{202E}fdp.exe, "));

    // The same file is now followed into the panel, which draws it in a row of its own and has to
    // escape it again.
    workspace->review(RemovalRequest::Source::files);
    scene->settle();
    QQuickItem *row = panelItem(QStringLiteral("fileRow:") + path);
    ASSERT_NE(row, nullptr);
    const QList<QQuickItem *> rowPaths = textsHolding(row, QStringLiteral("invoice"));
    ASSERT_EQ(rowPaths.size(), 1);
    EXPECT_TRUE(drawnOrder(rowPaths.first()).endsWith(".exe")) << drawnOrder(rowPaths.first()).toStdString();
    // A row shows the path and not just the name, hence a check of its end where the tile's text
    // was compared whole.
    EXPECT_TRUE(rowPaths.first()->property("text").toString().endsWith("invoice\\u{202E}fdp.exe"));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(row)
                    ->text(QAccessible::Name)
                    .contains("invoice\\u{202E}fdp.exe, "));
}

} // namespace
} // namespace tovrel
