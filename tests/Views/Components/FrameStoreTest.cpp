/*
 * Checks that a store looks up an item's rectangle by key, in the coordinates of a chosen space,
 * at the moment of asking. Items in the scene register themselves through the attached `Tracked`
 * properties, and the tests then move, hide, scroll or destroy them and read the frame again. No
 * refresh call comes between a change and the next read.
 */
#include "Views/Components/FrameStore.h"

#include "support/Views/QmlScene.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::QmlScene;

class FrameStoreTest : public ::testing::Test
{
protected:
    QmlScene scene{R"(
        Item {
            id: space
            width: 400; height: 300
            property bool showsTwin: false

            FrameStore { id: frames; objectName: "frames"; space: space }
            Item {
                objectName: "holder"
                x: 10; y: 20
                Rectangle {
                    objectName: "tile"; x: 5; y: 6; width: 30; height: 40
                    Tracked.key: "tile"; Tracked.store: frames
                }
            }
            Flickable {
                objectName: "scroller"
                x: 100; width: 50; height: 50; contentHeight: 500; clip: true
                Rectangle {
                    y: 100; width: 20; height: 20
                    Tracked.key: "far"; Tracked.store: frames
                }
            }
            Loader {
                objectName: "twin"
                active: space.showsTwin
                sourceComponent: Rectangle { x: 200; width: 10; height: 10; Tracked.key: "tile"; Tracked.store: frames }
            }
        }
    )"};
    // Declared after `scene` because members are initialised in order and this one looks into the
    // finished scene.
    FrameStore &frames = *qobject_cast<FrameStore *>(scene.object("frames"));
};

TEST_F(FrameStoreTest, AFrameIsTheItemsRectangleInTheSpaceMeasuredWhenRead)
{
    // The holder's offset is added to the tile's own: 10 + 5 = 15 across and 20 + 6 = 26 down.
    EXPECT_EQ(frames.frame("tile"), QRectF(15, 26, 30, 40));
    scene.item("holder")->setX(50);
    EXPECT_EQ(frames.frame("tile"), QRectF(55, 26, 30, 40));
    EXPECT_EQ(frames.frame("unknown"), std::nullopt);
    EXPECT_EQ(frames.frameOrZero("unknown"), QRectF());
}

TEST_F(FrameStoreTest, AHiddenItemHasNoFrame)
{
    // The tile's own `visible` is not touched; it is hidden through its parent.
    scene.item("holder")->setVisible(false);
    EXPECT_EQ(frames.frame("tile"), std::nullopt);
    scene.item("holder")->setVisible(true);
    EXPECT_TRUE(frames.frame("tile"));
}

TEST_F(FrameStoreTest, AnItemScrolledOutOfItsClippingAreaHasNoFrame)
{
    EXPECT_EQ(frames.frame("far"), std::nullopt);
    // The item lies at 100 in the content and the viewport is 50 high, so it starts out below the
    // edge. Scrolled by 80 it sits at 100 - 80 = 20.
    scene.item("scroller")->setProperty("contentY", 80);
    EXPECT_EQ(frames.frame("far"), QRectF(100, 20, 20, 20));
    // 100 - 115 = -15, so 5 of its 20 points still show. The frame is the full rectangle, not the
    // part left after clipping.
    scene.item("scroller")->setProperty("contentY", 115);
    EXPECT_EQ(frames.frame("far"), QRectF(100, -15, 20, 20)) << "partly shown is shown";
}

TEST_F(FrameStoreTest, ANewerItemTakesTheKeyAndAGoneOneLeavesItsNewerTwinInPlace)
{
    scene.root()->setProperty("showsTwin", true);
    EXPECT_EQ(frames.frame("tile"), QRectF(200, 0, 10, 10));
    // The first tile still exists, yet the key does not fall back to it once the newer item has
    // gone.
    scene.root()->setProperty("showsTwin", false);
    EXPECT_EQ(frames.frame("tile"), std::nullopt) << "the twin was destroyed";

    scene.root()->setProperty("showsTwin", true);
    // Deleting the holder destroys the older tile inside it, which must not clear a key that the
    // twin has taken over.
    delete scene.item("holder");
    EXPECT_EQ(frames.frame("tile"), QRectF(200, 0, 10, 10));
}

} // namespace
} // namespace tovrel
