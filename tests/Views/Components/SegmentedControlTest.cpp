#include "support/QtPrinting.h"
#include "support/Views/QmlScene.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

// The arrows choose the neighbour and take the focus to it; the segment left, no longer in the Tab
// order, holds the focus no more by then.
TEST(SegmentedControl, TheArrowsMoveTheChoiceAndTheFocusTogetherWithoutAWarning)
{
    test::QmlScene scene(QByteArray(R"(
        SegmentedControl {
            id: segments
            objectName: "segments"
            label: "Sort"
            options: ["CPU", "Memory", "Energy"]
            onActivated: index => segments.currentIndex = index
        })"));
    QQuickItem *cpu = scene.item(QStringLiteral("segment:CPU"));
    cpu->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(scene.window(), Qt::Key_Right);
    QTest::keyClick(scene.window(), Qt::Key_Right);
    EXPECT_EQ(scene.property(QStringLiteral("segments"), "currentIndex").toInt(), 2);
    EXPECT_EQ(scene.window()->activeFocusItem(), scene.item(QStringLiteral("segment:Energy")));
    QTest::keyClick(scene.window(), Qt::Key_Left);
    EXPECT_EQ(scene.window()->activeFocusItem(), scene.item(QStringLiteral("segment:Memory")));
    EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
}

// A click, or Space, on the segment already chosen keeps the choice and the focus, without a warning.
TEST(SegmentedControl, TheChosenSegmentPressedAgainStaysChosenWithoutAWarning)
{
    test::QmlScene scene(QByteArray(R"(
        SegmentedControl {
            id: segments
            objectName: "segments"
            label: "RAM View"
            options: ["By App", "Single PID"]
            onActivated: index => segments.currentIndex = index
        })"));
    QQuickItem *byApp = scene.item(QStringLiteral("segment:By App"));
    scene.click(byApp);
    QTest::keyClick(scene.window(), Qt::Key_Space);
    EXPECT_EQ(scene.property(QStringLiteral("segments"), "currentIndex").toInt(), 0);
    EXPECT_TRUE(byApp->property("checked").toBool());
    EXPECT_EQ(scene.window()->activeFocusItem(), byApp);
    EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
}

} // namespace
} // namespace tovrel
