/*
 * Maps keys to items through weak pointers and works out a rectangle only on request. record() and
 * forget() keep the map, and frame() checks that the item can be seen before measuring it.
 */
#include "Views/Components/FrameStore.h"

namespace tovrel {

namespace {

// Whether some clipping item around `item` cuts it away entirely.
bool isClippedAway(const QQuickItem &item)
{
    const QRectF bounds(0, 0, item.width(), item.height());
    for (const QQuickItem *ancestor = item.parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        // Both rectangles are in the ancestor's coordinates. Touching edges do not intersect, so
        // an item scrolled exactly out of view counts as cut away.
        if (ancestor->clip() && !item.mapRectToItem(ancestor, bounds).intersects(ancestor->clipRect())) {
            return true;
        }
    }
    return false;
}

} // namespace

void FrameStore::setSpace(QQuickItem *space)
{
    if (m_space != space) {
        m_space = space;
        emit spaceChanged();
    }
}

void FrameStore::record(const QString &key, QQuickItem *item)
{
    m_items.insert(key, item);
}

void FrameStore::forget(const QString &key, const QQuickItem *item)
{
    const auto found = m_items.constFind(key);
    if (found != m_items.cend() && (found->isNull() || found->data() == item)) {
        m_items.erase(found);
    }
}

std::optional<QRectF> FrameStore::frame(const QString &key) const
{
    // An unknown key and a destroyed item both give null here.
    const QQuickItem *item = m_items.value(key);
    if (!item || !item->isVisible() || !item->window() || isClippedAway(*item)) {
        return std::nullopt;
    }
    // Without a space, the rectangle is in scene coordinates.
    return item->mapRectToItem(m_space, QRectF(0, 0, item->width(), item->height()));
}

QRectF FrameStore::frameOrZero(const QString &key) const
{
    return frame(key).value_or(QRectF());
}

} // namespace tovrel
