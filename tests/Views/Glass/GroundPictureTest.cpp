/*
 * Renders the ground picture in a scene and compares single pixels with the colours an elliptical
 * glow must give there. Points are set in item coordinates and scaled to device pixels, and small
 * differences are tolerated because blending rounds.
 */
#include "support/Views/QmlScene.h"

#include <QColor>
#include <QImage>
#include <QQuickWindow>
#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::QmlScene;

// The largest difference in one colour channel, in steps of 0 to 255; alpha is ignored.
int distance(QColor a, QColor b)
{
    return std::max(
        {std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

TEST(GroundPicture, GlowsAtTheCentreOfTheEllipseAndShowsTheGroundOutsideIt)
{
    QmlScene scene(R"(GroundPicture { objectName: "ground"; anchors.fill: parent
                                      ground: "#12151b"; glow: "#3d4480" })",
                   {400, 200});
    const QImage picture = scene.qmlWindow().picture();
    ASSERT_EQ(picture.size(), QSize(400, 200) * scene.qmlWindow().window()->devicePixelRatio());
    const qreal scale = scene.qmlWindow().window()->devicePixelRatio();
    const auto at = [&](qreal x, qreal y) { return picture.pixelColor(QPointF(x, y).toPoint() * scale); };
    // The centre stands a little above the middle; the ellipse is as wide and as tall as the item.
    EXPECT_LE(distance(at(200, 72), QColor("#3d4480")), 2);
    // 100 below the centre, which is half the height, the glow has just run out.
    EXPECT_LE(distance(at(200, 172), QColor("#12151b")), 2);
    EXPECT_LE(distance(at(0, 0), QColor("#12151b")), 1);
    EXPECT_LE(distance(at(399, 199), QColor("#12151b")), 1);
    // Half way out, half way between.
    EXPECT_LE(distance(at(300, 72), QColor("#282d4e")), 3);
}

TEST(GroundPicture, APictureOfANewSizeIsPaintedAgain)
{
    QmlScene scene(R"(GroundPicture { objectName: "ground"; width: 400; height: 200
                                      ground: "#12151b"; glow: "#3d4480" })",
                   {400, 400});
    // Paints the first size, so that a kept picture would be out of date after the resize.
    scene.qmlWindow().picture();
    scene.item("ground")->setSize({200, 400});
    const QImage picture = scene.qmlWindow().picture();
    const qreal scale = scene.qmlWindow().window()->devicePixelRatio();
    // The centre stays at 0.36 of the height: 400 * 0.36 = 144.
    EXPECT_LE(distance(picture.pixelColor(QPoint(100, 144) * scale), QColor("#3d4480")), 2);
    EXPECT_LE(distance(picture.pixelColor(QPoint(150, 144) * scale), QColor("#282d4e")), 3);
}

} // namespace
} // namespace tovrel
