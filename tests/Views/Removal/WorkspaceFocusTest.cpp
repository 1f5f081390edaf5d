#include "ViewModels/Gadgets/TrashedItemGadget.h"
#include "Views/Workspace/WorkspaceController.h"

#include "support/AppRecords.h"
#include "support/FileFindingRecords.h"
#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"
#include "support/Views/ObjectSearch.h"
#include "support/Views/QmlScene.h"
#include "support/Views/WorkspaceFixture.h"

#include <QAccessible>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::processQueuedEvents;

// Where the keyboard's focus goes as the card and the messages come and go: the workspace with two
// caches, two old files and two applications, reduce motion on so that everything changes at once, and
// its timers in the test's hand.
class WorkspaceFocusTest : public test::WorkspaceFixture
{
protected:
    void SetUp() override
    {
        makeState();
        publishJunk({test::systemDataItem(SystemDataCategory::userCaches, cache("a"), 10),
                     test::systemDataItem(SystemDataCategory::userCaches, cache("b"), 20)});
        publishOldFiles({test::oldFile(download("Report.pdf"), 80'000'000, daysAgo(400)),
                         test::oldFile(download("Slides.key"), 90'000'000, daysAgo(400))});
        publishApps({test::installedApp("Atlas", 300'000'000, daysAgo(200)),
                     test::installedApp("Brush", 200'000'000, daysAgo(200))});
        scene = showWorkspaceView(QSize(1200, 780));
        workspace = qobject_cast<WorkspaceController *>(scene->object(QStringLiteral("workspaceController")));
        workspace->setPause(workspacePause.pause());
    }

    void TearDown() override
    {
        EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().join('\n').toStdString();
    }

    QString cache(const char *name) const { return home.filePath(QStringLiteral("Library/Caches/") + name); }
    QString download(const char *name) const { return home.filePath(QStringLiteral("Downloads/") + name); }

    QQuickItem *inside(const char *layer, const QString &name) const
    {
        return qobject_cast<QQuickItem *>(
            test::findObject(scene->root()->property(layer).value<QQuickItem *>(), name));
    }
    QQuickItem *focused() const { return scene->window()->activeFocusItem(); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const
    {
        QTest::keyClick(scene->window(), key, modifiers);
        processQueuedEvents();
        scene->settle();
    }
    // Tabs until the focus is on `target`; false when it never comes.
    bool tabTo(const QQuickItem *target) const
    {
        for (int tabs = 0; tabs < 60 && focused() != target; ++tabs) {
            press(Qt::Key_Tab);
        }
        return focused() == target;
    }

    // The section's page, with what asks for its removal focused from the keyboard (a tile ticked
    // first where the page has tiles).
    QQuickItem *openByKeyboard(NavigationSection section)
    {
        workspace->open(section);
        scene->settle();
        if (section == NavigationSection::largeFiles) {
            // Only the report stays ticked.
            scene->click(inside("page", "tile:" + download("Slides.key")));
        }
        QQuickItem *asks =
            inside("page", section == NavigationSection::junk ? QStringLiteral("clearButton")
                                                              : QStringLiteral("removeButton"));
        EXPECT_TRUE(tabTo(asks));
        return asks;
    }

    // Return on what asks, Return on "Move to Trash": the first planned line moves, the rest fail
    // when `failing` is set.
    void removeByKeyboard(NavigationSection section, bool failing = false)
    {
        const QString moved = section == NavigationSection::junk ? cache("b")
                              : section == NavigationSection::largeFiles
                                  ? download("Report.pdf")
                                  : QStringLiteral("/Applications/Atlas.app");
        const TrashOperationResult result{
            .trashedURLs = {moved},
            .restorable = {{moved, QStringLiteral("/t/moved")}},
            .freedBytes = 20,
            .failures = failing ? QList<TrashOperationFailure>{{cache("a"), QStringLiteral("It is in use.")}}
                                : QList<TrashOperationFailure>{}};
        confirmByKeyboard(result);
    }

    // Return on what asks, Return on "Move to Trash", the Trash answering `result`.
    void confirmByKeyboard(const TrashOperationResult &result)
    {
        files.moveToTrash.reply(result);
        appRemoval.reply(result);
        press(Qt::Key_Return);
        ASSERT_TRUE(workspace->isShowingRequest());
        press(Qt::Key_Return);
        ASSERT_FALSE(workspace->isShowingRequest());
        ASSERT_TRUE(workspace->hasToast());
    }

    // The focus is on a named control in sight, with its ring, and not on one that a Return would
    // switch (a switch, a tab, a chip); a tile of the page's list may take it.
    void expectShownFocusOnANamedControl() const
    {
        QQuickItem *item = focused();
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isVisible() && item->isEnabled()) << item;
        EXPECT_TRUE(item->inherits("QQuickAbstractButton")) << item;
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(item);
        ASSERT_NE(node, nullptr) << item;
        EXPECT_FALSE(node->text(QAccessible::Name).isEmpty()) << item;
        const QAccessible::Role role = node->role();
        const bool switches = role == QAccessible::CheckBox || role == QAccessible::RadioButton ||
                              role == QAccessible::PageTab ||
                              (node->state().checkable && !item->objectName().startsWith("tile:"));
        EXPECT_FALSE(switches) << item;
        EXPECT_TRUE(item->property("visualFocus").toBool()) << item;
    }

    const test::ReducedMotion reducedMotion;
    std::unique_ptr<test::QmlScene> scene;
    WorkspaceController *workspace = nullptr;
};

TEST_F(WorkspaceFocusTest, AMessageWaitsWhileItHoldsTheKeyboardFocusOrThePointerAndItsFullTimeAfter)
{
    workspace->open(NavigationSection::junk);
    scene->settle();
    workspace->startupHelperRemoved(
        QStringLiteral("Sketchpad Helper"),
        QVariant::fromValue(TrashedItemGadget({"/h/Sketchpad Helper.plist", "/t/Sketchpad Helper.plist"})));
    scene->settle();
    ASSERT_TRUE(tabTo(inside("message", QStringLiteral("putBackButton"))));
    EXPECT_TRUE(workspacePause.waiting().isEmpty());
    workspacePause.endAll();
    processQueuedEvents();
    ASSERT_TRUE(workspace->hasToast());

    // The focus leaves: the message's whole time starts again.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(workspacePause.waiting(), QList<std::chrono::milliseconds>{WorkspaceController::toastDuration});
    scene->hover(inside("message", QStringLiteral("message")));
    EXPECT_TRUE(workspacePause.waiting().isEmpty());
    scene->hoverAway();
    EXPECT_EQ(workspacePause.waiting(), QList<std::chrono::milliseconds>{WorkspaceController::toastDuration});
    workspacePause.endAll();
    processQueuedEvents();
    EXPECT_FALSE(workspace->hasToast());
}

// Junk's first control is the "Old installers" switch, Files' the "Old files" tab: a Return meant for the
// message must not reach them.
TEST_F(WorkspaceFocusTest, AMessageLeavingWithTheFocusHandsItToTheLonePutBackThatTakesItsPlace)
{
    for (const NavigationSection section : {NavigationSection::junk, NavigationSection::largeFiles}) {
        SCOPED_TRACE(rawValue(section).toStdString());
        openByKeyboard(section);
        removeByKeyboard(section, true);
        ASSERT_TRUE(tabTo(inside("message", QStringLiteral("dismissButton"))));
        press(Qt::Key_Return);
        ASSERT_FALSE(workspace->hasToast());
        EXPECT_EQ(focused(), scene->item(QStringLiteral("lonePutBack")));
        expectShownFocusOnANamedControl();
    }
}

// A message without put back (after one) leaves by its dismiss button: the focus goes back to what asked
// for the removal, or the tile now first.
TEST_F(WorkspaceFocusTest, AMessageLeavingWithTheFocusAndNoPutBackHandsItToWhatAskedForTheRemoval)
{
    for (const NavigationSection section : {NavigationSection::junk, NavigationSection::largeFiles}) {
        SCOPED_TRACE(rawValue(section).toStdString());
        QQuickItem *asks = openByKeyboard(section);
        removeByKeyboard(section);
        ASSERT_TRUE(tabTo(inside("message", QStringLiteral("putBackButton"))));
        press(Qt::Key_Return);
        // "Everything is back where it was", its dismiss button holding the focus.
        ASSERT_TRUE(workspace->hasToast());
        ASSERT_TRUE(workspace->history().isEmpty());
        ASSERT_TRUE(tabTo(inside("message", QStringLiteral("dismissButton"))));
        press(Qt::Key_Return);
        ASSERT_FALSE(workspace->hasToast());
        if (asks->isEnabled()) {
            EXPECT_EQ(focused(), asks);
        } else {
            EXPECT_TRUE(focused()->objectName().startsWith("tile:")) << focused();
        }
        expectShownFocusOnANamedControl();
    }
}

TEST_F(WorkspaceFocusTest, TheCardClosedFromTheKeyboardHandsTheFocusBackWithItsRingAndAClickWithout)
{
    QQuickItem *clear = openByKeyboard(NavigationSection::junk);
    press(Qt::Key_Return);
    ASSERT_TRUE(workspace->isShowingRequest());
    press(Qt::Key_Escape);
    ASSERT_FALSE(workspace->isShowingRequest());
    EXPECT_EQ(focused(), clear);
    EXPECT_TRUE(clear->property("visualFocus").toBool());

    scene->click(clear);
    processQueuedEvents();
    scene->settle();
    ASSERT_TRUE(workspace->isShowingRequest());
    scene->click(inside("panel", QStringLiteral("cancelButton")));
    processQueuedEvents();
    scene->settle();
    ASSERT_FALSE(workspace->isShowingRequest());
    EXPECT_EQ(focused(), clear);
    EXPECT_FALSE(clear->property("visualFocus").toBool());
}

TEST_F(WorkspaceFocusTest, AfterEveryMoveTheFocusIsOnANamedControlInSight)
{
    for (const NavigationSection section :
         {NavigationSection::junk, NavigationSection::largeFiles, NavigationSection::unusedApps}) {
        SCOPED_TRACE(rawValue(section).toStdString());
        openByKeyboard(section);
        removeByKeyboard(section);
        ASSERT_NO_FATAL_FAILURE(expectShownFocusOnANamedControl());
    }
}

// Clear, then "Move to Trash", clicked: the focus goes to the message's "Put back", which does not keep
// the message waiting, as the keyboard is not in use.
TEST_F(WorkspaceFocusTest, AMessageGivenTheFocusAfterAClickGoesWithItsTime)
{
    workspace->open(NavigationSection::junk);
    scene->settle();
    const QStringList both{cache("a"), cache("b")};
    files.moveToTrash.reply(
        {.trashedURLs = both,
         .restorable = {{cache("a"), QStringLiteral("/t/a")}, {cache("b"), QStringLiteral("/t/b")}},
         .freedBytes = 30,
         .failures = {}});
    scene->click(inside("page", QStringLiteral("clearButton")));
    processQueuedEvents();
    scene->settle();
    scene->click(inside("panel", QStringLiteral("moveButton")));
    processQueuedEvents();
    scene->settle();
    ASSERT_TRUE(workspace->hasToast());
    scene->hoverAway();
    EXPECT_EQ(focused(), inside("message", QStringLiteral("putBackButton")));
    EXPECT_FALSE(focused()->property("visualFocus").toBool());
    // Beside the junk dots' time.
    EXPECT_TRUE(workspacePause.waiting().contains(WorkspaceController::toastDuration));
}

// Return on the lone "Put back": as it goes, the focus waits on the page for the message that reports
// the put back, and goes to it.
TEST_F(WorkspaceFocusTest, ThePutBackOfTheLonePutBackHandsTheFocusToTheMessageThatFollows)
{
    // Both caches moved: "Clear" has nothing left to clear.
    openByKeyboard(NavigationSection::junk);
    confirmByKeyboard(
        {.trashedURLs = {cache("a"), cache("b")},
         .restorable = {{cache("a"), QStringLiteral("/t/a")}, {cache("b"), QStringLiteral("/t/b")}},
         .freedBytes = 30,
         .failures = {}});
    workspace->dismiss(workspace->toast()->idText());
    scene->settle();
    QQuickItem *lone = scene->item(QStringLiteral("lonePutBack"));
    ASSERT_TRUE(tabTo(lone));
    putBack.hold();
    press(Qt::Key_Return);
    EXPECT_FALSE(workspace->hasToast());
    putBack.finish(0, {});
    processQueuedEvents();
    scene->settle();
    ASSERT_TRUE(workspace->hasToast());
    EXPECT_EQ(focused(), inside("message", QStringLiteral("dismissButton")));
    expectShownFocusOnANamedControl();
}

// A put back clicked with the mouse: the message that follows and whatever takes the focus after it
// show no ring.
TEST_F(WorkspaceFocusTest, APutBackClickedLeavesNoRingBehind)
{
    openByKeyboard(NavigationSection::unusedApps);
    removeByKeyboard(NavigationSection::unusedApps);
    scene->click(inside("message", QStringLiteral("putBackButton")));
    processQueuedEvents();
    scene->settle();
    // The message that follows stands under the pointer until it moves away.
    scene->hoverAway();
    workspacePause.endAll();
    processQueuedEvents();
    scene->settle();
    ASSERT_FALSE(workspace->hasToast());
    const QQuickItem *item = focused();
    EXPECT_FALSE(item && item->property("visualFocus").toBool()) << item;
}

// The menu's section command with the focus on Home's dock button: the ring moves to the section shown.
TEST_F(WorkspaceFocusTest, ASectionChosenFromTheMenuTakesTheDocksFocusWithIt)
{
    QQuickItem *home = scene->item(QStringLiteral("dockButton_overview"));
    ASSERT_TRUE(tabTo(home));
    workspace->open(NavigationSection::unusedApps);
    scene->settle();
    EXPECT_FALSE(home->property("visualFocus").toBool());
    EXPECT_EQ(focused(), scene->item(QStringLiteral("dockButton_unusedApps")));
    expectShownFocusOnANamedControl();
}

} // namespace
} // namespace tovrel
