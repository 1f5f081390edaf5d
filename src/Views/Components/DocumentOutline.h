#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace tovrel {

// A closed outline of straight lines and quarter-circle arcs, as a Shape draws it from an SVG path.
struct Outline
{
    struct Segment
    {
        QPointF to;
        // 0 for a straight line; else a clockwise quarter arc of this radius.
        qreal arcRadius = 0;

        bool operator==(const Segment &) const = default;
    };

    QPointF start;
    QList<Segment> segments;

    QString svgPath() const;
};

// The drawn file icon's sheet: a rectangle whose top-right corner is cut off diagonally by a third of
// its width, the other three corners rounded by 0.17 of the width. Each rounding is the arc that
// meets both edges, which run at right angles, so it starts and ends its radius from the corner.
Outline documentShape(const QRectF &rect);

// The folded flap over the cut: the right triangle under the diagonal, its right angle rounded by
// 0.35 of the cut.
Outline foldShape(const QRectF &rect);

} // namespace tovrel
