#pragma once

#include "Views/Shelf/ShelfItem.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace tovrel {

// What a tile shows of one item.
struct ShelfTileSource
{
    QString path;
    QString name; // as stored: shown through ShownName
    qint64 sizeBytes = 0;
    bool showsAge = false;            // the detail gives the days unused after the size
    std::optional<qint64> daysUnused; // none: never used
    ShelfItem::Picture picture = ShelfItem::Picture::file;
    bool isSelected = false;
};

// The tiles of a shelf, made list after list. An item that shows the same as before keeps its tile, so
// a new order, search or tick of thousands of items shares their urls and texts instead of making
// them again: parsing a path and formatting a size cost more than the new order itself.
//
//     tiles.begin(rows.size());
//     for (const Row &row : rows)
//         tiles.add({row.path, row.name, row.size, ...});
//     model.setItems(tiles.take());
class ShelfTiles
{
public:
    // Starts the next list, of about that many tiles.
    void begin(qsizetype count);
    void add(const ShelfTileSource &source);
    // The tiles added since begin(), in their order.
    QList<ShelfItem> take();

private:
    struct Kept
    {
        ShelfTileSource source; // its selection is the tile's own
        ShelfItem tile;
        quint64 list = 0; // the last list that held it; 0 while new
    };

    QHash<QString, Kept> m_kept;
    QList<ShelfItem> m_tiles;
    quint64 m_list = 0;
    qsizetype m_longest = 0; // the longest list since items left out were last forgotten
};

} // namespace tovrel
