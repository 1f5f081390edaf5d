#include "support/QueuedEvents.h"
#include "support/Views/GuardClock.h"
#include "support/Views/QmlScene.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using namespace std::chrono_literals;

// A card slow to appear (a first use, one busy processor) can take longer than the guard's time: the
// second click of a double-click then waits in the queue behind it. The time runs from the first
// frame that shows the card, so that click is still dropped.
TEST(InputGuard, ItsTimeRunsFromTheFirstFrameThatShowsItNotFromItsActivation)
{
    test::ManualGuardClock clock;
    test::QmlScene scene(QByteArray(R"(
        import QtQuick.Controls.Basic as B
        Item {
            property int answers: 0
            B.Button { objectName: "confirm"; width: 200; height: 40; text: "Move to Trash"; onClicked: answers++ }
            InputGuard { objectName: "guard" }
        }
    )"));
    scene.settle();
    QQuickItem *confirm = scene.item(QStringLiteral("confirm"));

    scene.item(QStringLiteral("guard"))->setProperty("active", true);
    clock.advance(900ms);
    QTest::mouseClick(scene.window(), Qt::LeftButton, {}, scene.centreOf(confirm));
    EXPECT_EQ(scene.root()->property("answers").toInt(), 0) << "counted before the card was drawn";

    scene.settle();
    test::processQueuedEvents();
    clock.advance(300ms);
    QTest::mouseClick(scene.window(), Qt::LeftButton, {}, scene.centreOf(confirm));
    EXPECT_EQ(scene.root()->property("answers").toInt(), 0) << "counted within its time of being drawn";

    clock.advance(300ms);
    QTest::mouseClick(scene.window(), Qt::LeftButton, {}, scene.centreOf(confirm));
    EXPECT_EQ(scene.root()->property("answers").toInt(), 1);
}

} // namespace
} // namespace tovrel
