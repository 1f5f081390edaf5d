#pragma once

class QQuickItem;

namespace tovrel {

// `item` is `container` or lies inside it.
bool isInside(const QQuickItem *item, const QQuickItem *container);

// Whether the program may hand the keyboard's focus to `item`: a control the keyboard reaches, shown,
// enabled and in a window.
bool canTakeFocus(const QQuickItem *item);

} // namespace tovrel
