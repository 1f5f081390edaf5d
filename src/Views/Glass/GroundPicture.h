#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// The window's ground: its colour with the glow, an ellipse a little above the middle fading into it.
// Painted once for each size into an opaque picture that every frame draws again without blending:
// under a software renderer that is about a sixth of the cost of a frame less than a layer.
class GroundPicture : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor ground READ ground WRITE setGround NOTIFY groundChanged)
    Q_PROPERTY(QColor glow READ glow WRITE setGlow NOTIFY glowChanged)

public:
    explicit GroundPicture(QQuickItem *parent = nullptr);

    QColor ground() const { return m_ground; }
    void setGround(const QColor &ground);
    QColor glow() const { return m_glow; }
    void setGlow(const QColor &glow);

    void paint(QPainter *painter) override;

signals:
    void groundChanged();
    void glowChanged();

private:
    QColor m_ground;
    QColor m_glow;
};

} // namespace tovrel
