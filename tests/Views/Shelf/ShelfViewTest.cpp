/*
 * Runs the real ShelfView in a QML scene and checks what a user, the pointer, the keyboard and a
 * screen reader meet. The fixture feeds it a ShelfItemModel and a FrameStore; the view reports
 * clicks through signals, and the tests play the owner by putting the new selection or order back
 * into the model. Items are found by objectName, and a tile's name carries the path it shows, so a
 * reused tile answers to a new name after a reorder. Since tiles animate in, tests that measure
 * them first wait for the entrance to end, and many finish by checking that QML logged no
 * warnings.
 */
#include "Views/Components/FrameStore.h"
#include "Views/Shelf/ShelfItemModel.h"

#include "support/Views/AccessibilityAudit.h"
#include "support/Views/FakeFileManager.h"
#include "support/Views/ManualAnimationDriver.h"
#include "support/Views/ObjectSearch.h"
#include "support/Views/QmlScene.h"

#include <QAccessible>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tovrel {
namespace {

using test::QmlScene;
using namespace std::chrono_literals;

// The handlers record signals in properties that the tests read back. The list of ids is replaced
// by a new array instead of being extended in place, because QML signals a change of a var
// property on assignment.
const QByteArray shelfQml = R"(
    ShelfView {
        objectName: "shelf"
        width: 1000; height: 700
        title: "Apps you have not opened"
        property var toggledIds: []
        property int selectAllClicks: 0
        property int removeClicks: 0
        onToggled: (id) => toggledIds = toggledIds.concat([id])
        onSelectAllClicked: selectAllClicks++
        onRemoveClicked: removeClicks++
    }
)";

ShelfItem app(const QString &name, bool isSelected = false)
{
    return {QStringLiteral("/Applications/") + name + QStringLiteral(".app"), name,
            QStringLiteral("310 MB, 8 mo"), ShelfItem::Picture::app, isSelected};
}

class ShelfViewTest : public ::testing::Test
{
protected:
    // The shelf with these items, the scene made after the file manager's fake.
    QmlScene &show(QList<ShelfItem> items)
    {
        // The model is filled before the view is bound to it, so the tiles belong to a first
        // showing and not to a later change.
        model.setItems(std::move(items));
        // A second call replaces the scene and destroys the previous one, so item pointers taken
        // before it must not be used afterwards.
        scene = std::make_unique<QmlScene>(shelfQml, QSize(1000, 700));
        shelf()->setProperty("items", QVariant::fromValue(&model));
        shelf()->setProperty("frames", QVariant::fromValue(&frames));
        // Frames are recorded in the shelf's own coordinates, which is why the tests map a tile's
        // rectangle to the shelf before comparing.
        frames.setSpace(shelf());
        scene->settle();
        return *scene;
    }

    QQuickItem *shelf() const { return scene->item("shelf"); }
    // Looks a tile up by the path it shows at this moment. After a reorder the same QQuickItem can
    // be found under another app's name.
    QQuickItem *tile(const QString &name) const
    {
        return scene->item(QStringLiteral("tile:/Applications/") + name + QStringLiteral(".app"));
    }
    QString removeTitle() const { return scene->property("removeButton", "text").toString(); }
    // App000, App001, …: more than a few, so a new order is one layout change.
    static QList<ShelfItem> manyApps(int count)
    {
        QList<ShelfItem> apps;
        for (int index = 0; index < count; ++index) {
            // Pads the number with zeros to three digits, so index 7 becomes App007.
            apps.append(app(QStringLiteral("App%1").arg(index, 3, 10, QLatin1Char('0'))));
        }
        return apps;
    }

    test::FakeFileManager fileManager;
    ShelfItemModel model;
    FrameStore frames;
    // Declared last, so it is destroyed first: the view still points at the model and the frame
    // store, which have to outlive it.
    std::unique_ptr<QmlScene> scene;
};

TEST_F(ShelfViewTest, AnEmptyShelfShowsTitleAndFiltersOverAnEmptyGridAndNoBar)
{
    show({});
    EXPECT_FALSE(scene->item("bar")->isVisible());
    // Without rows the grid area is just its padding of 32, the same value gridHeight gives for no
    // items.
    EXPECT_EQ(scene->item("gridArea")->height(), 32);
    EXPECT_EQ(scene->property("grid", "count").toInt(), 0);
    EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().join('\n').toStdString();
}

// The empty grid under the heading "Nothing to remove here" would be a second node of that title. The
// list goes and comes back as the tiles do.
TEST_F(ShelfViewTest, TheGridIsAListToAScreenReaderOnlyWhileItHoldsTiles)
{
    test::activateAccessibility();
    show({app("Atlas")});
    // Counts the nodes with the list role in the whole window, so a second list elsewhere would
    // fail the test as well.
    const auto lists = [this] {
        qsizetype count = 0;
        for (const test::AccessibleNode &entry : test::accessibleNodes(scene->window())) {
            count += entry.node->role() == QAccessible::List ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(lists(), 1);

    model.setItems({});
    scene->settle();
    EXPECT_EQ(lists(), 0);

    model.setItems({app("Atlas")});
    scene->settle();
    EXPECT_EQ(lists(), 1);
}

TEST_F(ShelfViewTest, TilesStandInCentredColumnsAndRecordTheirFrames)
{
    show({app("Atlas"), app("Brush"), app("Canvas")});
    QQuickItem *grid = scene->item("grid");
    // Three items get three columns of 162, so the grid is 486 wide and its middle lies at half of
    // the shelf's 1000. The half point of tolerance allows for rounding to whole pixels.
    EXPECT_EQ(grid->width(), 3 * 162);
    EXPECT_NEAR(grid->mapToItem(shelf(), QPointF(grid->width() / 2, 0)).x(), 500, 0.5);
    EXPECT_EQ(scene->item("gridArea")->height(), 180 + 32);
    QQuickItem *brush = tile("Brush");
    // Mapping a rectangle includes the tile's scale, so a tile still growing would give a smaller
    // frame than the final 150 by 172.
    ASSERT_TRUE(QTest::qWaitFor([&] { return brush->scale() == 1; })) << "entered";
    const QRectF shown = brush->mapRectToItem(shelf(), QRectF(0, 0, brush->width(), brush->height()));
    EXPECT_EQ(frames.frame("/Applications/Brush.app"), shown);
    EXPECT_EQ(shown.size(), QSizeF(150, 172));
    EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().join('\n').toStdString();
}

TEST_F(ShelfViewTest, EachClickTogglesItsTileOnceAndASelectionFlipKeepsTheTile)
{
    show({app("Atlas"), app("Brush")});
    QQuickItem *brush = tile("Brush");
    scene->click(brush);
    scene->click(tile("Atlas"));
    EXPECT_EQ(scene->evaluate("toggledIds").toStringList(),
              (QStringList{"/Applications/Brush.app", "/Applications/Atlas.app"}));
    // The clicks above were only reported. The selection changes when the owner sets the model,
    // and the tile must survive that as the same object, which the pointer comparison checks.
    model.setItems({app("Atlas"), app("Brush", true)});
    EXPECT_EQ(tile("Brush"), brush);
    EXPECT_TRUE(brush->property("isSelected").toBool());
}

TEST_F(ShelfViewTest, ANewOrderOfManyTilesKeepsEveryPlacesTileWithTheSelectionAndHoverOfWhatItShows)
{
    QList<ShelfItem> apps = manyApps(600);
    // The last item is the one selected, so after the reversal it lands in the first place, under
    // the pointer. That place then has to gain a selection it did not have while keeping its
    // hover.
    apps.last().isSelected = true;
    show(apps);
    QQuickItem *first = tile("App000");
    ASSERT_TRUE(first);
    // The shelf's own entrance ends too: until it does, a tile placed anew enters again.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return first->scale() == 1 && shelf()->property("hasEntered").toBool();
    })) << "entered";
    scene->hover(first);
    ASSERT_TRUE(first->property("hovered").toBool());

    std::reverse(apps.begin(), apps.end());
    model.setItems(apps);
    scene->settle();

    EXPECT_EQ(tile("App599"), first) << "the first place keeps its tile, which shows what is there now";
    EXPECT_TRUE(first->property("isSelected").toBool());
    EXPECT_EQ(first->scale(), 1) << "it does not enter again";
    EXPECT_TRUE(first->property("hovered").toBool()) << "the pointer is still over it";
    // The frame must be stored under the path now shown in the first place. A frame left under the
    // old path would put App599 at its former position.
    EXPECT_EQ(frames.frame("/Applications/App599.app"),
              first->mapRectToItem(shelf(), QRectF(0, 0, first->width(), first->height())));
    EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().join('\n').toStdString();
}

TEST_F(ShelfViewTest, EveryTileTheGridHoldsShowsItsPlacesItemAfterANewOrderAndAScroll)
{
    QList<ShelfItem> items = manyApps(600);
    for (qsizetype index = 0; index < items.size(); ++index) {
        ShelfItem &item = items[index];
        // Detail, picture and selection follow different patterns, so a value left over from the
        // previous order stands out. Place 0 goes from item 0, a file, to item 599, an app since
        // 599 % 3 is 2. Place 1 goes from item 1, which is selected, to item 598, which is not.
        item.detail = QString::number(index) + QStringLiteral(" MB");
        item.picture = index % 3 == 0 ? ShelfItem::Picture::file : ShelfItem::Picture::app;
        item.isSelected = index % 4 == 1;
    }
    show(items);
    QQuickItem *grid = scene->item("grid");
    ASSERT_TRUE(grid);
    // Each tile the grid holds, checked against the item of its place.
    const auto expectShown = [&](const char *when) {
        int checked = 0;
        test::searchObjects(grid, [&](QObject *object) {
            if (!object->objectName().startsWith(QLatin1String("tile:")))
                return false;
            // The place index belongs to the cell around the tile, not to the tile itself, hence
            // the step to the parent.
            const int index = object->parent()->property("index").toInt();
            const ShelfItem &item = items.at(index);
            EXPECT_EQ(object->objectName(), QStringLiteral("tile:") + item.path) << when << " " << index;
            EXPECT_EQ(object->property("path").toString(), item.path) << when << " " << index;
            EXPECT_EQ(object->property("name").toString(), item.name) << when << " " << index;
            EXPECT_EQ(object->property("detail").toString(), item.detail) << when << " " << index;
            EXPECT_EQ(object->property("picture").toString(), item.pictureName()) << when << " " << index;
            EXPECT_EQ(object->property("isSelected").toBool(), item.isSelected) << when << " " << index;
            ++checked;
            // Returning false keeps the search going, so it visits all the tiles instead of
            // stopping at the first.
            return false;
        });
        // Without this count the check would pass even if no tile were found.
        EXPECT_GT(checked, 8) << when;
    };
    expectShown("at first");

    std::reverse(items.begin(), items.end());
    model.setItems(items);
    scene->settle();
    expectShown("after a new order");

    // The end of the list brings in places that were out of view during the reorder, so their
    // tiles must also show items of the new order.
    QMetaObject::invokeMethod(grid, "positionViewAtEnd");
    scene->settle();
    expectShown("scrolled to the end");
    EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().join('\n').toStdString();
}

TEST_F(ShelfViewTest, OnlyTheHoveredTileHoldsItsPathTipAndANewOrderOfManyHandsItOn)
{
    QList<ShelfItem> apps = manyApps(600);
    show(apps);
    QQuickItem *first = tile("App000");
    QQuickItem *second = tile("App001");
    ASSERT_TRUE(first && second);
    // A missing tip gives "no tip", which keeps it apart from a tip that exists but has no text
    // yet.
    const auto tipText = [](QQuickItem *tile) {
        const QObject *tip = test::findObject(tile, QStringLiteral("pathTip"));
        return tip ? tip->property("text").toString() : QStringLiteral("no tip");
    };
    EXPECT_EQ(tipText(first), "");
    scene->hover(first);
    ASSERT_TRUE(first->property("hovered").toBool());
    EXPECT_EQ(tipText(first), "/Applications/App000.app");
    EXPECT_EQ(tipText(second), "") << "a tile out of the pointer's way lays out no path";

    std::reverse(apps.begin(), apps.end());
    model.setItems(apps);
    // There is no settle after the model change, so the text has to follow the new item at once
    // and not at the next frame.
    EXPECT_EQ(tipText(first), "/Applications/App599.app") << "the place under the pointer names its new item";
    EXPECT_EQ(tipText(second), "");
}

TEST_F(ShelfViewTest, RemoveButtonWaitsForASelectionAndForThePreparation)
{
    show({app("Atlas"), app("Brush")});
    QQuickItem *remove = scene->item("removeButton");
    EXPECT_EQ(removeTitle(), "Select something to remove");
    EXPECT_FALSE(remove->isEnabled());

    model.setItems({app("Atlas", true), app("Brush", true)});
    // The count in the title comes from the selected items in the model, but the bytes are a
    // separate property that the owner sets. Both are needed for "Remove 2, free 350 MB".
    shelf()->setProperty("selectedBytes", 350'000'000.0);
    EXPECT_EQ(removeTitle(), "Remove 2, free 350 MB");
    EXPECT_TRUE(remove->isEnabled());
    scene->click(remove);
    EXPECT_EQ(scene->evaluate("removeClicks").toInt(), 1);

    // Both items are still selected, so the preparation alone disables the button. "Finding
    // leftovers" is the text shown until the owner sets another.
    shelf()->setProperty("isPreparing", true);
    EXPECT_EQ(removeTitle(), "Finding leftovers");
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_TRUE(scene->item("progress")->isVisible());
    shelf()->setProperty("preparingText", "Moving to Trash");
    EXPECT_EQ(removeTitle(), "Moving to Trash");
}

TEST_F(ShelfViewTest, SelectNoneShowsExactlyWhenEveryTileIsSelected)
{
    show({app("Atlas", true), app("Brush")});
    QQuickItem *selectAll = scene->item("selectAllButton");
    EXPECT_EQ(selectAll->property("text").toString(), "Select all");
    model.setItems({app("Atlas", true), app("Brush", true)});
    EXPECT_EQ(selectAll->property("text").toString(), "Select none");
    scene->click(selectAll);
    EXPECT_EQ(scene->evaluate("selectAllClicks").toInt(), 1);
}

TEST_F(ShelfViewTest, ATileIsNamedByItsNameAndDetailAndCarriesItsSelection)
{
    show({app("Sketchpad", true)});
    // The interface is fetched once and read again after the model changes, so the selected state
    // must follow the model on the same tile.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(tile("Sketchpad"));
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Sketchpad, 310 MB, 8 mo");
    EXPECT_TRUE(accessible->state().selected);
    model.setItems({app("Sketchpad")});
    EXPECT_FALSE(accessible->state().selected);
}

TEST_F(ShelfViewTest, MoreTilesThanFitShowTheScrollBarAtRest)
{
    QList<ShelfItem> many;
    for (int index = 0; index < 24; ++index) {
        many << app(QStringLiteral("App %1").arg(index));
    }
    show(many);
    const QQuickItem *grid = scene->item("grid");
    // Confirms that the tiles overflow before the bar is checked. In 5 columns, 24 tiles make 5
    // rows, so 5 * 180 + 32 = 932 against a shelf 700 high.
    ASSERT_LT(grid->height(), shelf()->property("gridHeight").toInt());
    const QQuickItem *scrollBar = scene->item("scrollBar");
    EXPECT_TRUE(scrollBar->isVisible());
    // The bar can be visible while its handle is faded out, so the handle's opacity is what shows
    // whether a user sees it.
    EXPECT_GT(scrollBar->property("contentItem").value<QQuickItem *>()->opacity(), 0);
    EXPECT_EQ(scrollBar->height(), grid->height());

    // With everything in sight it stays out of the way.
    show({app("Atlas"), app("Brush")});
    const QQuickItem *restingBar = scene->item("scrollBar")->property("contentItem").value<QQuickItem *>();
    EXPECT_TRUE(QTest::qWaitFor([&] { return restingBar->opacity() == 0; }));
}

// However tall the shelf, a row that does not fit shows its pictures cut through, or whole with at
// least the first line of their names; no line of text is cut through.
TEST_F(ShelfViewTest, ARowThatDoesNotFitNeverShowsPicturesWithoutNamesNorCutsALine)
{
    QList<ShelfItem> many;
    for (int index = 0; index < 24; ++index) {
        // Names of one and of two lines.
        many << app(index % 2 ? QStringLiteral("App %1").arg(index)
                              : QStringLiteral("Quarterly Report Draft Copy %1").arg(index));
    }
    show(many);
    QQuickItem *grid = scene->item("grid");
    // Measured at full size, once every tile has sprung in.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // The search returns the first tile whose scale is not 1, so finding none means all of
        // them have reached full size.
        return shelf()->property("hasEntered").toBool() && !test::searchObjects(grid, [](QObject *object) {
                   return object->objectName().startsWith(QLatin1String("tile:")) &&
                          qobject_cast<QQuickItem *>(object)->scale() != 1;
               });
    }));
    int partRows = 0;
    int partRowsWithNames = 0;
    // Steps of 3 from 420 to 699 give 94 heights. The span is longer than one row of 180, so the
    // lower edge passes through each part of a row.
    for (int height = 420; height < 700; height += 3) {
        shelf()->setHeight(height);
        scene->settle();
        ASSERT_LT(grid->height(), shelf()->property("gridHeight").toInt());
        bool isPartRow = false;
        bool showsNames = false;
        test::searchObjects(grid, [&](QObject *object) {
            auto *tile = qobject_cast<QQuickItem *>(object);
            if (!tile || !tile->objectName().startsWith(QLatin1String("tile:"))) {
                return false;
            }
            // The grid's lower edge in the tile's own coordinates. At or below 0 the tile lies
            // wholly under the edge, and at its height or more it is wholly shown, so neither case
            // is a cut row.
            const qreal end = grid->mapToItem(tile, QPointF(0, grid->height())).y();
            if (end <= 0 || end >= tile->height()) {
                return false;
            }
            isPartRow = true;
            const auto *picture =
                qobject_cast<QQuickItem *>(test::findObject(tile, QStringLiteral("picture")));
            const auto *name = qobject_cast<QQuickItem *>(test::findObject(tile, QStringLiteral("name")));
            const auto *detail = qobject_cast<QQuickItem *>(test::findObject(tile, QStringLiteral("detail")));
            const qreal pictureEnd = picture->mapToItem(tile, QPointF(0, picture->height())).y();
            // The edge runs through the picture, which is allowed. From here on the picture is
            // whole, so at least one full line of the name has to show.
            if (end < pictureEnd) {
                return false;
            }
            const qreal nameTop = name->mapToItem(tile, QPointF(0, 0)).y();
            const int lines = name->property("lineCount").toInt();
            // The height of one line, taken from the laid out text, so the check works for names
            // of one line and of two.
            const qreal line = name->property("contentHeight").toReal() / lines;
            EXPECT_GE(end, nameTop + line) << height << ": a picture whole without its name";
            for (int at = 0; at < lines; ++at) {
                // The edge may fall on the border between two lines but not inside one. Half a
                // point at each end absorbs rounding in the layout.
                EXPECT_FALSE(end > nameTop + at * line + 0.5 && end < nameTop + (at + 1) * line - 0.5)
                    << height << ": a name line cut through";
            }
            const qreal detailTop = detail->mapToItem(tile, QPointF(0, 0)).y();
            EXPECT_FALSE(end > detailTop + 0.5 && end < detailTop + detail->height() - 0.5)
                << height << ": the detail cut through";
            showsNames = true;
            return false;
        });
        // Adds 1 per height with a cut row, however many tiles that row has. The minimums below
        // keep the test from passing because few heights cut a row.
        partRows += isPartRow;
        partRowsWithNames += showsNames;
    }
    EXPECT_GT(partRows, 20);
    EXPECT_GT(partRowsWithNames, 5) << "rows that fit with their names show them";
}

TEST_F(ShelfViewTest, ALongNameShowsOnTwoLinesWithOneCutAndItsEnd)
{
    const QString longName = QStringLiteral("Microsoft Remote Desktop Connection Client");
    show({app(longName), app("Sketchpad Pro")});
    const QObject *name = test::findObject(tile(longName), QStringLiteral("name"));
    ASSERT_NE(name, nullptr);
    const QString shown = name->property("text").toString();
    // The name carries a single ellipsis character in its text property, with its start and its
    // end kept around it.
    EXPECT_EQ(shown.count(QChar(0x2026)), 1) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith("Microsoft Remote")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("Client")) << shown.toStdString();
    EXPECT_EQ(name->property("lineCount").toInt(), 2);
    // The shortened text fits its two lines, so the Text item must not cut it a second time.
    EXPECT_FALSE(name->property("truncated").toBool());
    // A name that fits stays whole.
    EXPECT_EQ(test::findObject(tile("Sketchpad Pro"), QStringLiteral("name"))->property("text").toString(),
              "Sketchpad Pro");
}

TEST_F(ShelfViewTest, TheContextMenuRevealsAndOpensWithoutTouchingTheSelection)
{
    show({app("Atlas"), app("Brush")});
    QQuickItem *brush = tile("Brush");
    QTest::mouseClick(scene->window(), Qt::RightButton, Qt::NoModifier, scene->centreOf(brush));
    QQuickItem *reveal = scene->item("revealItem");
    ASSERT_TRUE(QTest::qWaitFor([&] { return reveal->isVisible(); }));
    // A screen reader meets the menu by the tile's name.
    test::activateAccessibility();
    // Climbs from the menu entry to the popup that contains it. If there is none the loop ends on
    // null, which the assertion reports.
    QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(reveal);
    while (menu && menu->role() != QAccessible::PopupMenu) {
        menu = menu->parent();
    }
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->text(QAccessible::Name), "Brush");
    scene->click(reveal);
    EXPECT_EQ(fileManager.revealed, QStringList{"/Applications/Brush.app"});

    // The second way in is the keyboard: the Menu key goes to the item with active focus, so the
    // tile has to take it first.
    brush->forceActiveFocus();
    QTest::keyClick(scene->window(), Qt::Key_Menu);
    QQuickItem *open = scene->item("openItem");
    ASSERT_TRUE(QTest::qWaitFor([&] { return open->isVisible(); }));
    scene->click(open);
    EXPECT_EQ(fileManager.opened, QStringList{"/Applications/Brush.app"});
    // Neither the right click nor the chosen entries may count as a click on the tile.
    EXPECT_TRUE(scene->evaluate("toggledIds").toStringList().isEmpty());
}

TEST_F(ShelfViewTest, UnderReduceMotionNoTileWaitsToEnter)
{
    // Has to exist before the shelf is made, because the tiles get their entrance delay as they
    // are created, and it stays in force until the test ends.
    const test::ReducedMotion reduced;
    show({app("Atlas"), app("Brush"), app("Canvas")});
    EXPECT_EQ(tile("Canvas")->property("entranceDelay").toInt(), -1);
    EXPECT_EQ(tile("Canvas")->opacity(), 1);
}

TEST_F(ShelfViewTest, ANewTileOfAFreshShelfWaitsItsTurn)
{
    show({app("Atlas"), app("Brush"), app("Canvas")});
    // Canvas is in place 2, so it waits 2 * 30 = 60 before it fades in.
    EXPECT_EQ(tile("Canvas")->property("entranceDelay").toInt(), 60);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tile("Canvas")->opacity() == 1; }));
}

// Searching as one types: tiles that came with the first letter are still fading in and growing when
// the next letter takes tiles away before them and they make way. Each one still ends whole.
TEST_F(ShelfViewTest, TilesFilteredTwiceQuicklyEndAtFullOpacityAndSize)
{
    // Enough tiles throughout that the number of columns stays.
    const QList<ShelfItem> all = manyApps(16);
    show(all.mid(5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shelf()->property("hasEntered").toBool(); }));
    // Created after the first entrance, which needs real time to finish. From here animations move
    // by the advance calls, so the overlap below happens the same way on each run.
    test::ManualAnimationDriver animations;
    // Puts App000 to App004 in front of the 11 tiles already there, and these five start to enter.
    model.setItems(all);
    scene->settle();
    animations.advance(100ms);
    // Drops App000 while its neighbours are 100 ms into their entrance, so App001 to App004 have
    // to move up a place with the fade unfinished.
    const QList<ShelfItem> narrowed = all.mid(1);
    model.setItems(narrowed);
    scene->settle();
    animations.advance(16ms);
    QList<QQuickItem *> cells;
    for (const ShelfItem &item : narrowed) {
        // The fade and growth run on the cell around the tile, so the cell is what gets measured.
        cells << scene->item(QStringLiteral("tile:") + item.path)->parentItem();
    }
    // Confirms that the interruption really happened. If the tiles had already finished, the
    // checks after it would prove nothing.
    ASSERT_TRUE(std::any_of(cells.cbegin(), cells.cend(), [](const QQuickItem *cell) {
        return cell->opacity() < 1 && cell->scale() < 1;
    })) << "the new tiles are still entering as they make way";
    animations.advance(3s);
    scene->settle();
    for (const QQuickItem *cell : cells) {
        EXPECT_EQ(cell->opacity(), 1) << cell->property("index").toInt();
        EXPECT_EQ(cell->scale(), 1) << cell->property("index").toInt();
    }
    EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().join('\n').toStdString();
}

TEST_F(ShelfViewTest, ANewTitleFadesInOverTheOld)
{
    show({});
    shelf()->setProperty("title", "2 apps");
    QQuickItem *title = scene->item("title");
    // The title exposes the item holding the newest text as its current one. Its text is right at
    // once, while its opacity still has to climb to 1.
    const auto *current = title->property("current").value<QQuickItem *>();
    EXPECT_EQ(current->property("text").toString(), "2 apps");
    EXPECT_TRUE(QTest::qWaitFor([&] { return current->opacity() == 1; }));
}

} // namespace
} // namespace tovrel
