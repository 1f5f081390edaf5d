/*
 * Checks that the messages shown after a removal, and the "Put back" button left when they close,
 * hide nothing on the pages below. The view tests walk the page's item tree, collect the window
 * rectangles of visible texts and controls, and compare them with the message or with an earlier
 * collection. They run at two window sizes, with animation reduced. The last tests work out the
 * same spacing on the layout type alone, without a scene.
 */
#include "ViewModels/Gadgets/TrashedItemGadget.h"
#include "Views/Workspace/WorkspaceController.h"
#include "Views/Workspace/WorkspaceLayout.h"
#include "support/FileFindingRecords.h"
#include "support/QtPrinting.h"
#include "support/Views/QmlScene.h"
#include "support/Views/WorkspaceFixture.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::QmlScene;

std::string described(const QRectF &rect)
{
    return QStringLiteral("(%1, %2, %3 x %4)")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height())
        .toStdString();
}

// The texts and the controls a page shows, where they are in the window.
void collectShown(const QQuickItem *item, QList<std::pair<QString, QRectF>> &shown)
{
    // Returning here skips the children as well, which is right because an item inside a hidden or
    // fully transparent one is not seen either.
    if (!item->isVisible() || item->opacity() <= 0) {
        return;
    }
    // A text is recognised by having a lineCount property, as Qt Quick's Text does, so no item
    // type has to be named. Empty texts are left out, since they show nothing that could be
    // covered.
    const bool isText = item->property("lineCount").isValid() && !item->property("text").toString().isEmpty();
    if (isText || item->activeFocusOnTab()) {
        const QString what = isText ? item->property("text").toString() : item->objectName();
        shown << std::pair{what, item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))};
    }
    // Children are visited even under an item already recorded, so a button and its label both
    // appear. The order is fixed by the tree, which lets two collections be compared directly.
    for (const QQuickItem *child : item->childItems()) {
        collectShown(child, shown);
    }
}

// The workspace with findings on every page, reduce motion on so that pages and messages settle at once.
class MessagePlacementTest : public test::WorkspaceFixture, public ::testing::WithParamInterface<QSize>
{
protected:
    void SetUp() override
    {
        makeState();
        publishJunk({test::systemDataItem(SystemDataCategory::userCaches, home.filePath("Library/Caches/a"),
                                          5'700'000)});
        publishOldFiles(
            {test::oldFile(home.filePath("Downloads/Quarterly report.pdf"), 80'000'000, daysAgo(400))});
        const QSize size = GetParam();
        scene = showWorkspaceView(size);
        workspace = qobject_cast<WorkspaceController *>(scene->object(QStringLiteral("workspaceController")));
    }

    void removeHelper(const QString &name) const
    {
        // Reports a removed startup helper straight to the controller, which raises the message
        // without moving a file. A longer name makes a taller message.
        workspace->startupHelperRemoved(
            name, QVariant::fromValue(TrashedItemGadget({"/h/" + name + ".plist", "/t/" + name + ".plist"})));
        scene->settle();
    }

    // Fails where the message or the lone "Put back" covers a text or a control of the page.
    void expectNothingCovered(const char *section, const char *state) const
    {
        auto *top = scene->root();
        QQuickItem *message = top->property("message").value<QQuickItem *>();
        // With no message on screen, the lone button is what could cover the page, so it is
        // measured instead.
        const QQuickItem *card = message ? message->childItems().constFirst() : scene->item("lonePutBack");
        // The lone "Put back" fades in.
        ASSERT_TRUE(QTest::qWaitFor([card] { return card->isVisible() && card->opacity() == 1; }));
        // Measured after the wait, when the button or card is fully shown.
        const QRectF covered = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        QList<std::pair<QString, QRectF>> shown;
        collectShown(top->property("page").value<QQuickItem *>(), shown);
        // An empty collection would let the loop below pass without checking anything.
        ASSERT_FALSE(shown.isEmpty());
        for (const auto &[what, where] : shown) {
            // Rectangles that just touch do not intersect in Qt, so a message may end exactly
            // where a text begins.
            EXPECT_FALSE(where.intersects(covered))
                << section << ", " << state << ": " << what.toStdString() << " at " << described(where)
                << " under " << described(covered);
        }
    }

    // A member, so it takes effect before SetUp() builds the view, and being declared before the
    // scene it is undone after the scene is gone.
    const test::ReducedMotion reducedMotion;
    std::unique_ptr<QmlScene> scene;
    WorkspaceController *workspace = nullptr;
};

TEST_P(MessagePlacementTest, NoMessageCoversATitleOrAControlOfAnyPage)
{
    for (const char *section : {"overview", "junk", "unusedApps", "largeFiles", "diagnostics"}) {
        workspace->open(QString::fromLatin1(section));
        scene->settle();
        removeHelper(QStringLiteral("Sketchpad Helper"));
        expectNothingCovered(section, "short message");
        // Long enough to wrap, so the tallest case is tried on each page as well as the short one.
        removeHelper(QStringLiteral("Sketchpad Cloud Synchronisation Agent for Shared Team Libraries and "
                                    "Everything Else It Keeps Running"));
        expectNothingCovered(section, "five-line message");
        // Closing the message leaves the removal open to being undone, which is when the lone
        // button appears.
        workspace->dismiss(workspace->toast()->idText());
        scene->settle();
        expectNothingCovered(section, "lone put back");
    }
    EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().join('\n').toStdString();
}

// Clicks aimed at a page's controls land where they aimed whether a message came or went meanwhile.
TEST_P(MessagePlacementTest, AOneLineMessageComingAndGoingMovesNoControlOfAnyPage)
{
    for (const char *section : {"overview", "junk", "unusedApps", "largeFiles", "diagnostics"}) {
        workspace->open(QString::fromLatin1(section));
        scene->settle();
        const auto shownNow = [this] {
            QList<std::pair<QString, QRectF>> shown;
            collectShown(scene->root()->property("page").value<QQuickItem *>(), shown);
            return shown;
        };
        const QList<std::pair<QString, QRectF>> before = shownNow();
        ASSERT_FALSE(before.isEmpty());
        removeHelper(QStringLiteral("Sketchpad Helper"));
        // Compares texts, positions and order in one step, so a control that moved, vanished or
        // was added fails alike.
        EXPECT_EQ(shownNow(), before) << section << ", message shown";
        workspace->dismiss(workspace->toast()->idText());
        scene->settle();
        EXPECT_EQ(shownNow(), before) << section << ", lone put back";
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, MessagePlacementTest,
                         ::testing::Values(QSize(980, 700), QSize(1200, 780)));

TEST(WorkspaceLayout, PagesKeepClearOfTheMessageOnlyWhileOneReachesThem)
{
    const WorkspaceLayout files = WorkspaceLayout::of({980, 700}, NavigationSection::largeFiles);
    const WorkspaceLayout junk = WorkspaceLayout::of({980, 700}, NavigationSection::junk);
    EXPECT_EQ(files.pageClearance(0), 0);
    EXPECT_EQ(junk.pageClearance(0), 0);
    // The page keeps 12 below the message: 66 + 12 = 78. With no message the clearance is 0, not
    // 12.
    EXPECT_EQ(files.pageClearance(66), 78);
    // The column begins 40 points down.
    EXPECT_EQ(junk.pageClearance(66), 38);
    // 20 + 12 = 32 ends above the column's start at 40, so the result is held at 0 and does not go
    // negative.
    EXPECT_EQ(junk.pageClearance(20), 0);
}

TEST(WorkspaceLayout, TheRoomKeptForAMessageIsThatOfOneLineUnlessALongerOneShows)
{
    const WorkspaceLayout files = WorkspaceLayout::of({980, 700}, NavigationSection::largeFiles);
    // The lone "Put back" ends 54 points down; a message of one line 66.
    EXPECT_EQ(files.reservedMessageBottom(54, 0), 66);
    // No message and a one-line message reserve the same 66, so the page has no reason to move
    // when one comes or goes. A taller one ending at 120 does push it.
    EXPECT_EQ(files.reservedMessageBottom(54, 66), 66);
    EXPECT_EQ(files.reservedMessageBottom(54, 120), 120);
}

} // namespace
} // namespace tovrel
