/*
 * Makes shelf tiles and reuses those of earlier lists, kept by path. Call begin, then add for each
 * item, then take: add marks its entry with the list number begin set, and take uses that mark to
 * tell which entries to forget.
 */
#include "Views/Shelf/ShelfTiles.h"

#include "Models/ByteFormatting.h"
#include "Models/ShownName.h"
#include "Views/Shelf/ShelfDetail.h"

#include <algorithm>
#include <utility>

namespace tovrel {

namespace {

bool showsTheSame(const ShelfTileSource &before, const ShelfTileSource &now)
{
    // Selection is left out because add sets it on each copy, and the days count only where the
    // tile shows them.
    return before.sizeBytes == now.sizeBytes && before.showsAge == now.showsAge &&
           (!now.showsAge || before.daysUnused == now.daysUnused) && before.picture == now.picture &&
           before.name == now.name;
}

QString detailOf(const ShelfTileSource &source)
{
    return source.showsAge ? sizeAndAge(source.sizeBytes, source.daysUnused)
                           : ByteFormatting::string(source.sizeBytes);
}

} // namespace

void ShelfTiles::begin(qsizetype count)
{
    ++m_list;
    m_tiles.clear();
    m_tiles.reserve(count);
}

void ShelfTiles::add(const ShelfTileSource &source)
{
    Kept &kept = m_kept[source.path];
    // A list number of 0 means the lookup has just created the entry, as begin makes the first
    // number 1.
    if (kept.list == 0 || !showsTheSame(kept.source, source)) {
        kept.source = source;
        kept.tile =
            ShelfItem{source.path, ShownName::name(source.name), detailOf(source), source.picture, false};
    }
    kept.list = m_list;
    // Selection goes on a copy, so the kept tile stays unselected.
    ShelfItem tile = kept.tile;
    tile.isSelected = source.isSelected;
    m_tiles.append(std::move(tile));
}

QList<ShelfItem> ShelfTiles::take()
{
    // A search keeps the tiles it hides, to show them again when cleared; items gone for good are
    // forgotten once they outnumber the longest list.
    m_longest = std::max(m_longest, m_tiles.size());
    // If the longest list had 100 tiles, the 201st kept entry triggers the clearing, which spares
    // the entries of the current list.
    if (m_kept.size() > 2 * m_longest) {
        m_kept.removeIf([this](const QHash<QString, Kept>::iterator &item) { return item->list != m_list; });
        m_longest = m_tiles.size();
    }
    return std::exchange(m_tiles, {});
}

} // namespace tovrel
