/*
 * Turns a tile's picture kind into the string QML reads.
 */
#include "Views/Shelf/ShelfItem.h"

namespace tovrel {

QString ShelfItem::pictureName() const
{
    return picture == Picture::app ? QStringLiteral("app") : QStringLiteral("file");
}

} // namespace tovrel
