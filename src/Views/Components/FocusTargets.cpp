/*
 * Walks up the parents to tell what lies inside an item, and tests whether one may be focused;
 * null fails both.
 */
#include "Views/Components/FocusTargets.h"

#include <QQuickItem>

namespace tovrel {

bool isInside(const QQuickItem *item, const QQuickItem *container)
{
    for (; item; item = item->parentItem()) {
        if (item == container) {
            return true;
        }
    }
    return false;
}

bool canTakeFocus(const QQuickItem *item)
{
    return item && item->window() && item->isVisible() && item->isEnabled() && item->activeFocusOnTab();
}

} // namespace tovrel
