#include "Views/Shelf/ShelfRules.h"
#include "Views/Shelf/ShelfFilterRules.h"
#include "Views/Shelf/TileName.h"
#include "Views/Theme/SystemStyle.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

TEST(ShelfRules, ColumnsKeepFewItemsTogetherAndFitTheWidth)
{
    const struct
    {
        int count;
        qreal width;
        int columns;
    } cases[] = {
        {0, 1000, 1},  {1, 1000, 1}, {3, 1000, 3},  {6, 1000, 5}, {8, 1000, 4},  {10, 1000, 5},
        {40, 1000, 5}, {6, 1400, 6}, {8, 1400, 4},  {9, 1400, 5}, {11, 1400, 8}, {2, 100, 2},
        {30, 100, 2},  {1, 100, 1},  {12, 2000, 8}, {7, 371, 2},  {7, 372, 2},   {7, 534, 3},
    };
    for (const auto &each : cases) {
        EXPECT_EQ(ShelfRules::columns(each.count, each.width), each.columns)
            << each.count << " at " << each.width;
    }
}

TEST(ShelfRules, GridHeightIsTheRowsOfTilesAndItsPadding)
{
    EXPECT_EQ(ShelfRules::gridHeight(0, 1), 32);
    EXPECT_EQ(ShelfRules::gridHeight(7, 4), 2 * 180 + 32);
    EXPECT_EQ(ShelfRules::gridHeight(8, 4), 2 * 180 + 32);
    EXPECT_EQ(ShelfRules::gridHeight(1, 1), 180 + 32);
}

TEST(ShelfRules, TilesOfANewShelfEnterOneAfterAnotherForAtMostHalfASecond)
{
    EXPECT_EQ(ShelfRules::entranceDelay(0, false, false), 0);
    EXPECT_EQ(ShelfRules::entranceDelay(1, false, false), 30);
    EXPECT_EQ(ShelfRules::entranceDelay(16, false, false), 480);
    EXPECT_EQ(ShelfRules::entranceDelay(19, false, false), 480);
    EXPECT_EQ(ShelfRules::entranceDelay(3, true, false), -1);
    EXPECT_EQ(ShelfRules::entranceDelay(3, false, true), -1);
}

TEST(ShelfRules, RemoveButtonNamesTheSelectionOrWhatItWaitsFor)
{
    const struct
    {
        int selected;
        qint64 bytes;
        bool preparing;
        const char *title;
        bool enabled;
    } cases[] = {
        {0, 0, false, "Select something to remove", false},
        {2, 350'000'000, false, "Remove 2, free 350 MB", true},
        {3, 1'200'000'000, false, "Remove 3, free 1.2 GB", true},
        {1, 0, false, "Remove 1, free Zero KB", true},
        {1, -5, false, "Remove 1, free Zero KB", true},
        {2, 350'000'000, true, "Moving to Trash", false},
        {0, 0, true, "Moving to Trash", false},
    };
    for (const auto &each : cases) {
        EXPECT_EQ(ShelfRules::removeTitle(each.selected, each.bytes, each.preparing, "Moving to Trash"),
                  each.title);
        EXPECT_EQ(ShelfRules::isRemoveEnabled(each.selected, each.preparing), each.enabled) << each.title;
    }
}

TEST(ShelfRules, SelectNoneExactlyWhenEverythingIsSelected)
{
    EXPECT_EQ(ShelfRules::selectAllTitle(3, 3), "Select none");
    EXPECT_EQ(ShelfRules::selectAllTitle(2, 3), "Select all");
    EXPECT_EQ(ShelfRules::selectAllTitle(0, 3), "Select all");
    EXPECT_EQ(ShelfRules::tileAccessibleName("Sketchpad", "310 MB, 8 mo"), "Sketchpad, 310 MB, 8 mo");
}

// Rows are 180 points apart below 16 points of padding; a tile's name begins 106 points into its row.
TEST(ShelfRules, AGridThatDoesNotFitEndsAboveTheNamesOfItsLastRow)
{
    const std::pair<qreal, qreal> cases[] = {
        {500, 482}, // 304 into the second row, through its names: back to where they begin
        {430, 430}, // through the second row's pictures
        {376, 376}, // between two rows
        {302, 302}, // 106 in: the pictures whole, the names out of sight
        {360, 302}, // just above the detail line
        {212, 212}, // the whole first row and the padding
        {0, 0},
    };
    for (const auto &[available, shown] : cases) {
        EXPECT_DOUBLE_EQ(ShelfRules::shownGridHeight(available), shown) << available;
    }
}

// Names as a tile shows them: 14-point semibold on lines 126 points wide.
TEST(ShelfRules, ATileNameTooLongForTwoLinesIsCutOnceInTheMiddleKeepingItsEnd)
{
    const QFont font = SystemStyle::font(14, QFont::DemiBold);
    constexpr qreal width = 126;
    struct Case
    {
        const char *name;
        const char *end; // what the shown name ends with
    };
    const Case cases[] = {
        {"Microsoft Remote Desktop Connection Client", "Client"},
        {"Quarterly report for the board, final final v3.docx", ".docx"},
        {"IMG_20240117_183512_HDR_panorama_stitched_export.jpeg", ".jpeg"},
        {"An Extraordinarily Long Application Name Of Many Words.app", ".app"},
        {"Fotos \u00e9t\u00e9 \U0001F3D6\U0001F3D6\U0001F3D6 plage Bretagne avec les enfants 2024.zip",
         ".zip"},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        ASSERT_GT(wrappedLineCount(name, font, width), 2) << c.name;
        const QString shown = ShelfRules::tileName(name, font, width);
        EXPECT_EQ(shown.count(QChar(0x2026)), 1) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QString::fromUtf8(c.end))) << shown.toStdString();
        EXPECT_TRUE(name.startsWith(shown.section(QChar(0x2026), 0, 0))) << shown.toStdString();
        EXPECT_LE(wrappedLineCount(shown, font, width), 2) << shown.toStdString();
        // Nothing more would fit: the longest cut is taken.
        EXPECT_GT(shown.size(), name.size() / 3) << shown.toStdString();
    }
    // Names that take two lines at most stay whole, spaces and all.
    for (const char *name : {"Sketchpad", "Journal of Everyday Things", "holiday photos.zip", ""}) {
        EXPECT_EQ(ShelfRules::tileName(QString::fromUtf8(name), font, width), QString::fromUtf8(name));
    }
}

TEST(ShelfFilterRules, ChipsAreTheAgesTitlesAndTheChosenOneOnlyWhenOffered)
{
    const QVariantList ages{30, 90, 180, 365, -1};
    QStringList titles;
    for (const QVariant &age : ages) {
        titles << ShelfFilterRules::ageTitle(age.toInt());
    }
    EXPECT_EQ(titles, (QStringList{"1 month", "3 months", "6 months", "1 year", "Never opened"}));
    EXPECT_EQ(ShelfFilterRules::ageTitle(7), QString());
    EXPECT_EQ(ShelfFilterRules::chosenChip(ages, 180), 2);
    EXPECT_EQ(ShelfFilterRules::chosenChip(ages.first(4), -1), -1);
    EXPECT_EQ(ShelfFilterRules::chosenChip(ages, QVariant()), -1);
}

TEST(ShelfFilterRules, SortNameMenuSymbolAndWhenTheFieldShows)
{
    EXPECT_EQ(ShelfFilterRules::sortAccessibleName("Largest first"), "Change order, now Largest first");
    EXPECT_EQ(ShelfFilterRules::moreFiltersSymbol(true), "line.3.horizontal.decrease.circle.fill");
    EXPECT_EQ(ShelfFilterRules::moreFiltersSymbol(false), "line.3.horizontal.decrease.circle");
    EXPECT_TRUE(ShelfFilterRules::showsSearchField(true, ""));
    EXPECT_TRUE(ShelfFilterRules::showsSearchField(false, "dmg"));
    EXPECT_FALSE(ShelfFilterRules::showsSearchField(false, ""));
}

} // namespace
} // namespace tovrel
