/*
 * Checks that shelf tiles get the right texts and that a tile whose shown content is unchanged
 * reuses the strings made for an earlier list. Each list goes through one cycle of begin, add for
 * each source, and take, and the same ShelfTiles object must serve the successive lists for reuse
 * to happen. Equality of tiles proves what they show, while comparing string buffers proves that
 * the texts were not built again. The parameterized test applies one change at a time to a middle
 * item and reorders the list as well.
 */
#include "Views/Shelf/ShelfTiles.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

#include <functional>

namespace tovrel {
namespace {

// The shared starting point: 300 MB, unused for 45 days with the age shown, not selected. The path
// is built from the name, so different names give different items.
ShelfTileSource app(const char *name)
{
    return {QStringLiteral("/Applications/") + name + QStringLiteral(".app"),
            QString::fromUtf8(name),
            300'000'000,
            true,
            45,
            ShelfItem::Picture::app,
            false};
}

// Runs one full cycle. The tiles object comes in by reference because what it remembers from one
// call is what the next call is tested on.
QList<ShelfItem> tilesOf(ShelfTiles &tiles, const QList<ShelfTileSource> &sources)
{
    tiles.begin(sources.size());
    for (const ShelfTileSource &source : sources) {
        tiles.add(source);
    }
    return tiles.take();
}

// Whether two texts are one shared copy, made once.
bool shared(const QString &left, const QString &right)
{
    // Compares buffer addresses, not characters: two equal texts built separately give false.
    // QString copies share their buffer until one is modified, and constData does not detach.
    return left.constData() == right.constData();
}

TEST(ShelfTilesTest, ATileShowsItsItemsUrlNameDetailPictureAndSelection)
{
    ShelfTiles tiles;
    ShelfTileSource neverUsed = app("Atlas");
    // No day count reads as "never", while the file below has 400 days but does not show its age,
    // so its detail is the size alone.
    neverUsed.daysUnused = std::nullopt;
    neverUsed.isSelected = true;
    ShelfTileSource copy{QStringLiteral("/home/u/Movies/clip 2.mov"),
                         QStringLiteral("clip 2.mov"),
                         1'200'000'000,
                         false,
                         400,
                         ShelfItem::Picture::file,
                         false};
    const QList<ShelfItem> made = tilesOf(tiles, {app("Brush"), neverUsed, copy});
    const QList<ShelfItem> expected{
        {QStringLiteral("/Applications/Brush.app"), QStringLiteral("Brush"),
         QStringLiteral("300 MB, 45 days"), ShelfItem::Picture::app, false},
        {QStringLiteral("/Applications/Atlas.app"), QStringLiteral("Atlas"), QStringLiteral("300 MB, never"),
         ShelfItem::Picture::app, true},
        {QStringLiteral("/home/u/Movies/clip 2.mov"), QStringLiteral("clip 2.mov"), QStringLiteral("1.2 GB"),
         ShelfItem::Picture::file, false},
    };
    EXPECT_EQ(made, expected);
}

// Tiles of a second list, after one change to the middle item of three.
struct Change
{
    const char *name;
    std::function<void(ShelfTileSource &)> change;
    ShelfItem shown; // the changed tile
    // True when both name and detail are the earlier buffers. One new text is enough to make it
    // false, so a changed size counts even if the name is still shared.
    bool keepsItsTexts;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Change. Without it a failure would print the parameter as raw bytes.
void PrintTo(const Change &change, std::ostream *out)
{
    *out << change.name;
}

class ShelfTilesChangeTest : public ::testing::TestWithParam<Change>
{
};

TEST_P(ShelfTilesChangeTest, AnItemThatShowsTheSameKeepsItsTileAndAnyOtherChangeShows)
{
    ShelfTiles tiles;
    QList<ShelfTileSource> sources{app("Atlas"), app("Brush"), app("Canvas")};
    const QList<ShelfItem> before = tilesOf(tiles, sources);
    GetParam().change(sources[1]);
    // In a new order, as a change of order hands them over.
    const QList<ShelfItem> after = tilesOf(tiles, {sources[2], sources[1], sources[0]});

    EXPECT_EQ(after[1], GetParam().shown);
    EXPECT_EQ(shared(after[1].detail, before[1].detail) && shared(after[1].name, before[1].name),
              GetParam().keepsItsTexts);
    // The neighbours swap places, so old place 0 is compared with new place 2 and the reverse.
    // They must keep their texts despite the new order and the change between them.
    for (const auto &[old, now] : {std::pair{0, 2}, std::pair{2, 0}}) {
        EXPECT_EQ(after[now], before[old]);
        EXPECT_TRUE(shared(after[now].detail, before[old].detail));
        EXPECT_TRUE(shared(after[now].name, before[old].name));
    }
}

// The path is fixed even when the name changes, as in the "Name" case, because the changed item is
// still the same item.
ShelfItem brush(const char *name, const char *detail, bool isSelected = false)
{
    return {QStringLiteral("/Applications/Brush.app"), QString::fromUtf8(name), QString::fromUtf8(detail),
            ShelfItem::Picture::app, isSelected};
}

// A selection flip changes the tile but not its texts, so it expects reuse. In the "Days" case 60
// days read as "2 mo", while the starting 45 stay in days. The last lambda turns each name into
// part of the test's name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, ShelfTilesChangeTest,
    ::testing::Values(Change{"None", [](ShelfTileSource &) {}, brush("Brush", "300 MB, 45 days"), true},
                      Change{"Selection", [](ShelfTileSource &item) { item.isSelected = true; },
                             brush("Brush", "300 MB, 45 days", true), true},
                      Change{"Size", [](ShelfTileSource &item) { item.sizeBytes = 200'000'000; },
                             brush("Brush", "200 MB, 45 days"), false},
                      Change{"Days", [](ShelfTileSource &item) { item.daysUnused = 60; },
                             brush("Brush", "300 MB, 2 mo"), false},
                      Change{"NeverUsed", [](ShelfTileSource &item) { item.daysUnused = std::nullopt; },
                             brush("Brush", "300 MB, never"), false},
                      Change{"Name", [](ShelfTileSource &item) { item.name = QStringLiteral("Brush Pro"); },
                             brush("Brush Pro", "300 MB, 45 days"), false},
                      Change{"SizeAlone", [](ShelfTileSource &item) { item.showsAge = false; },
                             brush("Brush", "300 MB"), false}),
    [](const ::testing::TestParamInfo<Change> &info) { return std::string(info.param.name); });

TEST(ShelfTilesTest, TilesHiddenByANarrowerListComeBackAsTheyWere)
{
    ShelfTiles tiles;
    QList<ShelfTileSource> sources;
    for (const char *name : {"Atlas", "Brush", "Canvas", "Delta", "Ember", "Forest"}) {
        sources.append(app(name));
    }
    const QList<ShelfItem> before = tilesOf(tiles, sources);
    // A search keeps one item, then another, then none, and is cleared.
    tilesOf(tiles, {sources[2]});
    tilesOf(tiles, {sources[4]});
    // An empty list is the hardest step, since no tile is in use when the full list returns.
    tilesOf(tiles, {});
    const QList<ShelfItem> after = tilesOf(tiles, sources);
    ASSERT_EQ(after, before);
    // The earlier list is still alive here and holds its strings, so a matching address can't be a
    // freed buffer that was used again.
    for (qsizetype tile = 0; tile < after.size(); ++tile) {
        EXPECT_TRUE(shared(after[tile].detail, before[tile].detail)) << tile;
    }
}

} // namespace
} // namespace tovrel
