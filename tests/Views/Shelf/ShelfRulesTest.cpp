/*
 * Checks the shelf's layout arithmetic, its labels and its filter bar rules by direct calls,
 * without a scene or window. Cases with many inputs are tables walked by one loop, which prints
 * the inputs or the expected text when a row fails. The tests share no state, so they can run in
 * any order. Text heights are measured from the fonts that the rules hand out, so the expected
 * grid heights follow the platform's fonts instead of fixed pixel values.
 */
#include "Views/Shelf/ShelfRules.h"
#include "Views/Shelf/ShelfFilterRules.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

// The count matters as much as the width: at 1000, 6 items take 5 columns, but 8 take 4, which
// gives two full rows. At 1400, 9 items take 5 columns, so the rows hold 5 and 4. Two items keep
// two columns even at a width of 100, and 12 items at 2000 stop at 8.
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
    // No items means no rows, so the padding of 32 is all that remains. Below, 7 items in 4
    // columns round up to 2 rows, the same height as 8.
    EXPECT_EQ(ShelfRules::gridHeight(0, 1), 32);
    EXPECT_EQ(ShelfRules::gridHeight(7, 4), 2 * 180 + 32);
    EXPECT_EQ(ShelfRules::gridHeight(8, 4), 2 * 180 + 32);
    EXPECT_EQ(ShelfRules::gridHeight(1, 1), 180 + 32);
}

TEST(ShelfRules, TilesOfANewShelfEnterOneAfterAnotherForAtMostHalfASecond)
{
    EXPECT_EQ(ShelfRules::entranceDelay(0, false, false), 0);
    EXPECT_EQ(ShelfRules::entranceDelay(1, false, false), 30);
    // Each place adds 30, so place 16 waits 16 * 30 = 480. Place 19 would wait 570 but is held at
    // 480.
    EXPECT_EQ(ShelfRules::entranceDelay(16, false, false), 480);
    EXPECT_EQ(ShelfRules::entranceDelay(19, false, false), 480);
    // Either flag alone turns the wait off. The result is -1 and not 0, because 0 is the real
    // delay of the first tile.
    EXPECT_EQ(ShelfRules::entranceDelay(3, true, false), -1);
    EXPECT_EQ(ShelfRules::entranceDelay(3, false, true), -1);
}

TEST(ShelfRules, RemoveButtonNamesTheSelectionOrWhatItWaitsFor)
{
    const struct
    {
        int selected;
        qint64 bytes;
        // Preparation wins over the selection: the title becomes the text passed in and the button
        // is disabled, whether 2 items are selected or none.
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
        // Sizes count in decimal units, so 350'000'000 bytes read as 350 MB. Zero and negative
        // sizes both read as "Zero KB" and leave the button enabled.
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

// Rows are 180 points apart below 16 points of padding; a tile's picture is cut in half 56 points into
// its row, its name begins 108 points in, one or two lines, then the detail.
TEST(ShelfRules, AGridThatDoesNotFitEndsAfterTheFirstLineOfNamesOrThroughThePictures)
{
    const qreal nameLine = QFontMetricsF(ShelfRules::nameFont()).height();
    const qreal firstLineEnd = 108 + nameLine;
    const qreal textEnd = firstLineEnd + nameLine + 2 + QFontMetricsF(ShelfRules::detailFont()).height();
    // The cases below need the whole text to end inside the 172 points of a tile. With taller
    // fonts their order would no longer hold, so the test stops here.
    ASSERT_LT(textEnd, 172);
    const qreal secondRow = 16 + 180;
    // Each pair is the height available and the height to show. For example, 196 + 100 = 296 would
    // show whole pictures without names, so the grid ends at 196 + 56 = 252.
    const std::pair<qreal, qreal> cases[] = {
        {secondRow + 40, secondRow + 40},                     // through the pictures
        {secondRow + 56, secondRow + 56},                     // the pictures cut in half
        {secondRow + 100, secondRow + 56},                    // pictures whole, no name: back to their middle
        {secondRow + firstLineEnd - 1, secondRow + 56},       // a name line cut through: the same
        {secondRow + firstLineEnd, secondRow + firstLineEnd}, // the first line of each name
        {secondRow + textEnd - 1, secondRow + firstLineEnd},  // into the second line or the detail
        {secondRow + textEnd, secondRow + textEnd},           // every text whole
        {secondRow + 176, secondRow + 176},                   // the whole row and part of the spacing
        {secondRow, secondRow},                               // between two rows
        {212, 212},                                           // the whole first row and the padding
        {0, 0},
    };
    for (const auto &[available, shown] : cases) {
        EXPECT_DOUBLE_EQ(ShelfRules::shownGridHeight(available), shown) << available;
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
    // The result is a position in the list, so 180 gives 2. A result of -1 means no chip is
    // chosen, which is separate from the age -1 that stands for "Never opened".
    EXPECT_EQ(ShelfFilterRules::chosenChip(ages, 180), 2);
    // The first four ages leave out -1, so choosing it finds no chip. An invalid QVariant, meaning
    // no choice, must not match an age either.
    EXPECT_EQ(ShelfFilterRules::chosenChip(ages.first(4), -1), -1);
    EXPECT_EQ(ShelfFilterRules::chosenChip(ages, QVariant()), -1);
}

TEST(ShelfFilterRules, SortNameMenuSymbolAndWhenTheFieldShows)
{
    EXPECT_EQ(ShelfFilterRules::sortAccessibleName("Largest first"), "Change order, now Largest first");
    EXPECT_EQ(ShelfFilterRules::moreFiltersSymbol(true), "line.3.horizontal.decrease.circle.fill");
    EXPECT_EQ(ShelfFilterRules::moreFiltersSymbol(false), "line.3.horizontal.decrease.circle");
    EXPECT_TRUE(ShelfFilterRules::moreFiltersTapOpens(false));
    EXPECT_FALSE(ShelfFilterRules::moreFiltersTapOpens(true));
    EXPECT_TRUE(ShelfFilterRules::showsSearchField(true, ""));
    // Text in the field keeps it in sight even when the flag is false, so an active search can't
    // be hidden.
    EXPECT_TRUE(ShelfFilterRules::showsSearchField(false, "dmg"));
    EXPECT_FALSE(ShelfFilterRules::showsSearchField(false, ""));
}

} // namespace
} // namespace tovrel
