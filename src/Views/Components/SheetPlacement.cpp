/*
 * Limits each side to the area separately, a negative side counting as 0, then centres it: 400
 * wide in 1001 starts at 300.5, rounded to 301.
 */
#include "Views/Components/SheetPlacement.h"

#include <algorithm>
#include <cmath>

namespace tovrel {

QRectF SheetPlacement::frame(const QRectF &area, const QSizeF &size)
{
    const qreal width = std::max(0.0, std::min(size.width(), area.width()));
    const qreal height = std::max(0.0, std::min(size.height(), area.height()));
    return {std::round(area.x() + (area.width() - width) / 2),
            std::round(area.y() + (area.height() - height) / 2), width, height};
}

} // namespace tovrel
