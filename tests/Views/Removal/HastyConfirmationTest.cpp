/*
 * Tries to confirm a removal by accident with real mouse and key events on the shown workspace,
 * and checks that nothing moves. Each test opens a cleanup page, uses its button to bring up the
 * confirmation card, then repeats the same input too soon. Time for the input guards comes from a
 * manual clock, so the waits are exact and need no sleeping. The count of calls to the two fake
 * movers tells whether a confirmation got through, and a later deliberate input must still work.
 */
#include "Views/Workspace/WorkspaceController.h"

#include "support/AppRecords.h"
#include "support/FileFindingRecords.h"
#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"
#include "support/Views/GuardClock.h"
#include "support/Views/ObjectSearch.h"
#include "support/Views/QmlScene.h"
#include "support/Views/WorkspaceFixture.h"

#include <QKeyEvent>
#include <QPointer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using namespace std::chrono_literals;
using test::processQueuedEvents;

// A removal confirmed by habit: the workspace with junk, an old file and an application to remove, and
// the input guards' clock in the test's hand.
class HastyConfirmationTest : public test::WorkspaceFixture
{
protected:
    void SetUp() override
    {
        makeState();
        // One finding for each cleanup page, because a page without any would have nothing to ask
        // about. The state must be made before anything is published to it.
        publishJunk(
            {test::systemDataItem(SystemDataCategory::userCaches, home.filePath("Library/Caches/a"), 10)});
        publishOldFiles({test::oldFile(home.filePath("Downloads/Report.pdf"), 80'000'000, daysAgo(400))});
        publishApps({test::installedApp("Atlas", 300'000'000, daysAgo(200))});
        scene = showWorkspaceView(QSize(1200, 780));
        workspace = qobject_cast<WorkspaceController *>(scene->object(QStringLiteral("workspaceController")));
    }

    void TearDown() override
    {
        // Warnings are checked here because the scene still exists at this point; the fixture's
        // members are destroyed after TearDown().
        EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().join('\n').toStdString();
    }

    QQuickItem *inside(const char *layer, const char *name) const
    {
        return qobject_cast<QQuickItem *>(test::findObject(
            scene->root()->property(layer).value<QQuickItem *>(), QString::fromLatin1(name)));
    }

    // The section's page shown, its findings all ticked, with the button that asks for the review.
    QQuickItem *openPage(NavigationSection section)
    {
        workspace->open(section);
        // The page property is read after the scene has settled, so the search runs in the page
        // just opened and not in the one it replaces.
        scene->settle();
        QQuickItem *page = scene->root()->property("page").value<QQuickItem *>();
        auto *asks = qobject_cast<QQuickItem *>(test::findObject(page, section == NavigationSection::junk
                                                                           ? QStringLiteral("clearButton")
                                                                           : QStringLiteral("removeButton")));
        // An EXPECT, because GoogleTest's ASSERT macros return without a value and do not compile
        // in a function that returns a pointer.
        EXPECT_TRUE(asks && asks->isVisible() && asks->isEnabled());
        return asks;
    }

    // Junk and old files go through one fake and applications through the other, so the sum serves
    // all three pages.
    qsizetype moves() const { return files.moveToTrash.calls() + appRemoval.calls(); }

    // Builds the event by hand because QTest::keyClick cannot mark a key as auto-repeated.
    // sendEvent delivers it before returning, so a local event is enough; the queue is then run
    // for work put off by the handler.
    void key(QEvent::Type type, Qt::Key key, bool autoRepeat = false) const
    {
        QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString(),
                        autoRepeat);
        QCoreApplication::sendEvent(scene->window(), &event);
        processQueuedEvents();
    }

    // Declared before the scene, so it is destroyed after it and the guards have their clock as
    // long as they exist.
    test::ManualGuardClock clock;
    std::unique_ptr<test::QmlScene> scene;
    WorkspaceController *workspace = nullptr;
};

const NavigationSection everyCleanupPage[] = {NavigationSection::junk, NavigationSection::largeFiles,
                                              NavigationSection::unusedApps};

TEST_F(HastyConfirmationTest, ADoubleClickOnClearOrRemoveOpensTheCardAndMovesNothing)
{
    for (const NavigationSection section : everyCleanupPage) {
        SCOPED_TRACE(rawValue(section).toStdString());
        // Taken anew on each pass, as the calls add up over the three pages.
        const qsizetype before = moves();
        QQuickItem *asks = openPage(section);
        const QPoint at = scene->centreOf(asks);
        QTest::mouseClick(scene->window(), Qt::LeftButton, {}, at);
        processQueuedEvents();
        scene->settle();
        ASSERT_TRUE(workspace->isShowingRequest());
        // "Move to Trash" spans the card, under the pointer when the second click comes.
        const QPointer<QQuickItem> move = inside("panel", "moveButton");
        for (const std::chrono::milliseconds apart : {120ms, 380ms}) {
            // The pointer turns null when its item is deleted, so this catches a card that was
            // confirmed and closed by the click before.
            ASSERT_TRUE(move) << "moved after " << apart.count() << " ms";
            // The clock moves by 100 ms, then by 360 ms, so the two double clicks come 100 and 460
            // ms after the card opened. Both are too early.
            clock.advance(apart - 20ms);
            QTest::mouseDClick(scene->window(), Qt::LeftButton, {}, scene->centreOf(move));
            processQueuedEvents();
        }
        EXPECT_EQ(moves(), before);
        EXPECT_TRUE(workspace->isShowingRequest());

        // A deliberate click once the card has been seen.
        clock.advance(500ms);
        scene->click(move);
        processQueuedEvents();
        scene->settle();
        // One more than before, so the deliberate click started one removal, not two.
        EXPECT_EQ(moves(), before + 1);
        EXPECT_FALSE(workspace->isShowingRequest());
    }
}

TEST_F(HastyConfirmationTest, ADoubledReturnOnClearOrRemoveOpensTheCardAndMovesNothing)
{
    for (const NavigationSection section : everyCleanupPage) {
        SCOPED_TRACE(rawValue(section).toStdString());
        const qsizetype before = moves();
        // Return goes to the item with keyboard focus, so the button has to hold it first.
        openPage(section)->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(scene->window(), Qt::Key_Return);
        processQueuedEvents();
        scene->settle();
        ASSERT_TRUE(workspace->isShowingRequest());
        clock.advance(300ms);
        QTest::keyClick(scene->window(), Qt::Key_Return);
        processQueuedEvents();
        EXPECT_EQ(moves(), before);
        EXPECT_TRUE(workspace->isShowingRequest());

        // A refused press does not start the wait over: 300 ms after the card opened was too soon,
        // yet 300 ms after the refusal is enough.
        clock.advance(300ms);
        QTest::keyClick(scene->window(), Qt::Key_Return);
        processQueuedEvents();
        scene->settle();
        EXPECT_EQ(moves(), before + 1);
    }
}

// Return held on "Clear": its repeats, long after the card opened, are still the key that opened it.
TEST_F(HastyConfirmationTest, AReturnHeldFromBeforeTheCardOpenedNeverConfirmsIt)
{
    openPage(NavigationSection::junk)->forceActiveFocus(Qt::TabFocusReason);
    key(QEvent::KeyPress, Qt::Key_Return);
    key(QEvent::KeyRelease, Qt::Key_Return, true);
    scene->settle();
    ASSERT_TRUE(workspace->isShowingRequest());
    // Longer than the 600 ms in all that let a fresh Return through above, so here it is the held
    // key that is refused, not an early one.
    clock.advance(900ms);
    key(QEvent::KeyPress, Qt::Key_Return, true);
    key(QEvent::KeyRelease, Qt::Key_Return, true);
    key(QEvent::KeyPress, Qt::Key_Return, true);
    key(QEvent::KeyRelease, Qt::Key_Return);
    EXPECT_EQ(moves(), 0);
    EXPECT_TRUE(workspace->isShowingRequest());

    // A new press after the real release confirms at once, with no further time on the clock.
    key(QEvent::KeyPress, Qt::Key_Return);
    key(QEvent::KeyRelease, Qt::Key_Return);
    EXPECT_EQ(moves(), 1);
}

} // namespace
} // namespace tovrel
