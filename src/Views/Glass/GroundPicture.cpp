#include "Views/Glass/GroundPicture.h"

#include <QPainter>
#include <QRadialGradient>

namespace tovrel {

GroundPicture::GroundPicture(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setOpaquePainting(true);
}

void GroundPicture::setGround(const QColor &ground)
{
    if (ground != m_ground) {
        m_ground = ground;
        emit groundChanged();
        update();
    }
}

void GroundPicture::setGlow(const QColor &glow)
{
    if (glow != m_glow) {
        m_glow = glow;
        emit glowChanged();
        update();
    }
}

void GroundPicture::paint(QPainter *painter)
{
    // A circle of the unit square stretched to the item; outside it the ground goes on.
    QRadialGradient glow(QPointF(0.5, 0.36), 0.5);
    glow.setColorAt(0, m_glow);
    glow.setColorAt(1, m_ground);
    painter->scale(width(), height());
    painter->fillRect(QRectF(0, 0, 1, 1), glow);
}

} // namespace tovrel
