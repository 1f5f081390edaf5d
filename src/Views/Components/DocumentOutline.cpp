/*
 * Builds a file icon's outlines in the coordinates of a given rectangle and writes them as SVG
 * path text. The shape functions list points clockwise from the start, and svgPath turns each
 * segment into a line or an arc.
 */
#include "Views/Components/DocumentOutline.h"

namespace tovrel {

namespace {

constexpr qreal cutFraction = 0.33;
constexpr qreal cornerFraction = 0.17;
constexpr qreal foldCornerFraction = 0.35;

QString number(qreal value)
{
    return QString::number(value, 'g', 10);
}

} // namespace

QString Outline::svgPath() const
{
    QString path = QStringLiteral("M %1 %2").arg(number(start.x()), number(start.y()));
    for (const Segment &segment : segments) {
        if (segment.arcRadius > 0) {
            // After the two radii, 0 0 1 means no rotation, the short arc, and clockwise with y
            // pointing down.
            path += QStringLiteral(" A %1 %1 0 0 1 %2 %3")
                        .arg(number(segment.arcRadius), number(segment.to.x()), number(segment.to.y()));
        } else {
            path += QStringLiteral(" L %1 %2").arg(number(segment.to.x()), number(segment.to.y()));
        }
    }
    return path + QStringLiteral(" Z");
}

// At 0,0 with size 100 by 120, cut is 33 and radius 17: the top edge runs from x 17 to 67, the
// diagonal to 100,33, and the last arc ends on the start.
Outline documentShape(const QRectF &rect)
{
    const qreal cut = cutFraction * rect.width();
    const qreal radius = cornerFraction * rect.width();
    return {{rect.left() + radius, rect.top()},
            {
                {{rect.right() - cut, rect.top()}},
                {{rect.right(), rect.top() + cut}},
                {{rect.right(), rect.bottom() - radius}},
                {{rect.right() - radius, rect.bottom()}, radius},
                {{rect.left() + radius, rect.bottom()}},
                {{rect.left(), rect.bottom() - radius}, radius},
                {{rect.left(), rect.top() + radius}},
                {{rect.left() + radius, rect.top()}, radius},
            }};
}

// At 0,0 with width 100, cut is 33 and radius 11.55: the right angle at 67,33 is rounded from
// 78.55,33 to 67,21.45, and closing the path draws the left edge.
Outline foldShape(const QRectF &rect)
{
    const qreal cut = cutFraction * rect.width();
    const qreal radius = foldCornerFraction * cut;
    const QPointF corner(rect.right() - cut, rect.top() + cut);
    return {{rect.right() - cut, rect.top()},
            {
                {{rect.right(), rect.top() + cut}},
                {{corner.x() + radius, corner.y()}},
                {{corner.x(), corner.y() - radius}, radius},
            }};
}

} // namespace tovrel
