#include "Views/Shelf/ShelfItemModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

ShelfItem item(const char *name, bool isSelected = false)
{
    return {QUrl::fromLocalFile(QStringLiteral("/Applications/") + name + QStringLiteral(".app")), name,
            QStringLiteral("310 MB, 8 mo"), ShelfItem::Picture::app, isSelected};
}

QStringList names(const ShelfItemModel &model)
{
    QStringList shown;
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
        model.setItems({item("Atlas"), item("Brush"), item("Canvas")});
        for (QSignalSpy *spy : {&resets, &changes, &removals, &insertions, &moves, &selectedCount}) {
            spy->clear();
        }
    }

    ShelfItemModel model;
    QSignalSpy resets{&model, &QAbstractItemModel::modelReset};
    QSignalSpy changes{&model, &QAbstractItemModel::dataChanged};
    QSignalSpy removals{&model, &QAbstractItemModel::rowsRemoved};
    QSignalSpy insertions{&model, &QAbstractItemModel::rowsInserted};
    QSignalSpy moves{&model, &QAbstractItemModel::rowsMoved};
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
    EXPECT_EQ(removals.size(), 1);
    model.setItems({item("Atlas"), item("Banjo"), item("Canvas")});
    EXPECT_EQ(insertions.size(), 1);
    model.setItems({item("Canvas"), item("Atlas"), item("Banjo")});
    EXPECT_EQ(moves.size(), 1);
    EXPECT_EQ(names(model), (QStringList{"Canvas", "Atlas", "Banjo"}));
    model.setItems({});
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(changes.size(), 0);
}

} // namespace
} // namespace tovrel
