/*
 * Checks how the shelf's list model turns each new list of tiles into signals for its views. The
 * tests hand whole lists to setItems() and count what signal spies recorded: the model has to find
 * the difference itself and report changed, removed, inserted or moved rows, or one layout change
 * for a large reorder, but no reset. Views can then keep their tiles and animate them.
 */
#include "Views/Shelf/ShelfItemModel.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

namespace tovrel {
namespace {

// The id is built from the name, "Atlas" giving /Applications/Atlas.app, so the same name in two
// lists is the same tile. Detail and picture are fixed, which leaves the selection as the only
// field that can differ.
ShelfItem item(const char *name, bool isSelected = false)
{
    return {QStringLiteral("/Applications/") + name + QStringLiteral(".app"), name,
            QStringLiteral("310 MB, 8 mo"), ShelfItem::Picture::app, isSelected};
}

QStringList names(const ShelfItemModel &model)
{
    QStringList shown;
    // Finds the role's number by its name, as QML does, so the tests do not depend on the numbers.
    const int role = model.roleNames().key("name");
    for (int row = 0; row < model.rowCount(); ++row) {
        shown << model.data(model.index(row, 0), role).toString();
    }
    return shown;
}

class ShelfItemModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Filling the model sends signals of its own; the spies are cleared after it so that each
        // test counts from 0.
        model.setItems({item("Atlas"), item("Brush"), item("Canvas")});
        for (QSignalSpy *spy :
             {&resets, &changes, &removals, &insertions, &moves, &layouts, &selectedCount}) {
            spy->clear();
        }
    }

    // Has to stay above the spies: members are initialised in order, and each spy connects to the
    // model as it is made.
    ShelfItemModel model;
    QSignalSpy resets{&model, &QAbstractItemModel::modelReset};
    QSignalSpy changes{&model, &QAbstractItemModel::dataChanged};
    QSignalSpy removals{&model, &QAbstractItemModel::rowsRemoved};
    QSignalSpy insertions{&model, &QAbstractItemModel::rowsInserted};
    QSignalSpy moves{&model, &QAbstractItemModel::rowsMoved};
    QSignalSpy layouts{&model, &QAbstractItemModel::layoutChanged};
    QSignalSpy selectedCount{&model, &ShelfItemModel::selectedCountChanged};
};

TEST_F(ShelfItemModelTest, RolesAreTheTilesFields)
{
    const QHash<int, QByteArray> roles = model.roleNames();
    const QModelIndex first = model.index(0, 0);
    EXPECT_EQ(model.data(first, roles.key("id")).toString(), "/Applications/Atlas.app");
    EXPECT_EQ(model.data(first, roles.key("url")).toUrl(), QUrl("file:///Applications/Atlas.app"));
    EXPECT_EQ(model.data(first, roles.key("detail")).toString(), "310 MB, 8 mo");
    EXPECT_EQ(model.data(first, roles.key("picture")).toString(), "app");
    EXPECT_EQ(model.data(first, roles.key("isSelected")).toBool(), false);
    EXPECT_EQ(model.count(), 3);
}

TEST_F(ShelfItemModelTest, ASelectionFlipIsOneChangedRowAndNoReset)
{
    // Only Brush differs from the list of SetUp, so the changed range has to run from row 1 to row
    // 1.
    model.setItems({item("Atlas"), item("Brush", true), item("Canvas")});
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(changes[0][1].toModelIndex().row(), 1);
    EXPECT_EQ(model.selectedCount(), 1);
    EXPECT_EQ(selectedCount.size(), 1);
    EXPECT_EQ(resets.size() + removals.size() + insertions.size() + moves.size(), 0);
}

TEST_F(ShelfItemModelTest, RemovalsInsertionsAndReordersAreRowSignalsNeverAReset)
{
    model.setItems({item("Atlas"), item("Canvas")});
    // The counts add up over the test, but each of the first three steps looks at a different
    // signal, so 1 stands for that step alone.
    EXPECT_EQ(removals.size(), 1);
    model.setItems({item("Atlas"), item("Banjo"), item("Canvas")});
    EXPECT_EQ(insertions.size(), 1);
    // Canvas goes from row 2 to row 0 and the other two keep their order, so one move is enough.
    model.setItems({item("Canvas"), item("Atlas"), item("Banjo")});
    EXPECT_EQ(moves.size(), 1);
    EXPECT_EQ(names(model), (QStringList{"Canvas", "Atlas", "Banjo"}));
    model.setItems({});
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(resets.size(), 0);
    // The tiles that stay have the same fields in each list, so no step may report changed data.
    EXPECT_EQ(changes.size(), 0);
}

TEST_F(ShelfItemModelTest, ANewOrderOfManyTilesIsOneLayoutChangeAndEveryTileKeepsItsSelection)
{
    QList<ShelfItem> tiles;
    for (int tile = 0; tile < 1000; ++tile) {
        // Every third tile is selected, so a selection left behind on its old row would be noticed
        // after the reversal.
        tiles.append(item(qPrintable(QStringLiteral("App%1").arg(tile)), tile % 3 == 0));
    }
    model.setItems(tiles);
    // Checks the model's signals against Qt's rules while the order changes and aborts on a
    // breach. It is attached after the first fill, so it watches the reorder only.
    const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QPersistentModelIndex first(model.index(0, 0));
    for (QSignalSpy *spy : {&resets, &changes, &removals, &insertions, &moves, &layouts}) {
        spy->clear();
    }

    // App0 goes from row 0 to row 999. Nearly every tile changes its row, which as single moves
    // would be hundreds of signals; one layout change has to cover them all.
    std::reverse(tiles.begin(), tiles.end());
    model.setItems(tiles);

    EXPECT_EQ(layouts.size(), 1);
    EXPECT_EQ(resets.size() + removals.size() + insertions.size() + moves.size() + changes.size(), 0);
    EXPECT_EQ(first.row(), 999) << "persistent indexes follow their tiles";
    const int selectedRole = model.roleNames().key("isSelected");
    for (int row = 0; row < model.rowCount(); ++row) {
        // Row 0 now holds App999, which is selected as 999 divides by 3, and row 1 holds App998,
        // which is not.
        ASSERT_EQ(model.data(model.index(row, 0), selectedRole).toBool(), tiles[row].isSelected) << row;
    }
    EXPECT_EQ(names(model).first(), "App999");
}

} // namespace
} // namespace tovrel
