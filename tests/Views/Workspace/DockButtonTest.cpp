/*
 * Checks how a dock button looks and reacts, in a small QML item that holds the button and counts
 * its clicks. The tests set the entry and state properties from C++, send pointer and key events
 * through the scene, and read back the icon's scale, the title's colour, the badge and the count.
 * Colours and the badge's opacity change over time, so those checks wait for the final value.
 */
#include "Views/Workspace/DockEntry.h"

#include "support/Views/QmlScene.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <optional>

namespace tovrel {
namespace {

using test::QmlScene;

QByteArray dockButton()
{
    return R"(
Item {
    property int clicks: 0
    DockButton {
        objectName: "button"
        x: 100
        y: 100
        onClicked: parent.clicks += 1
    }
})";
}

// Relies on the button's structure: the first child of the content item is the column, and its
// second child is the title. Reordering those items in QML means changing this too.
QColor titleColour(const QmlScene &scene)
{
    const auto *content = scene.item(QStringLiteral("button"))->property("contentItem").value<QQuickItem *>();
    const QList<QQuickItem *> column = content->childItems().constFirst()->childItems();
    return test::colour(column.at(1)->property("color"));
}

// The icon grows while current, more while hovered and most while pulsing; under reduce motion it keeps
// its size, and the title still lights up.
TEST(DockButton, IconGrowsWithItsStateUnlessMotionIsReduced)
{
    for (const bool reduces : {false, true}) {
        SCOPED_TRACE(reduces ? "reduced" : "full motion");
        // The setting lasts as long as the object. The optional lets one loop body serve both
        // modes, and being declared before the scene it is in force from loading until after the
        // scene is gone.
        std::optional<test::ReducedMotion> reduced;
        if (reduces) {
            reduced.emplace();
        }
        QmlScene scene(dockButton());
        QQuickItem *button = scene.item(QStringLiteral("button"));
        button->setProperty("entry", QVariant::fromValue(DockEntry::of(NavigationSection::junk, 0)));
        const auto scale = [&] { return button->property("iconScale").toDouble(); };
        EXPECT_EQ(scale(), 1);
        EXPECT_TRUE(test::sameColour(titleColour(scene), test::colour(scene.evaluate("Glass.muted"))));
        button->setProperty("isCurrent", true);
        // The states add up, as none is taken back: 1, then 1.12 when current, 1.26 with the
        // pointer over it and 1.34 while pulsing. With reduced motion the scale stays at 1
        // throughout.
        EXPECT_DOUBLE_EQ(scale(), reduces ? 1 : 1.12);
        scene.hover(button);
        EXPECT_DOUBLE_EQ(scale(), reduces ? 1 : 1.26);
        button->setProperty("pulse", true);
        EXPECT_DOUBLE_EQ(scale(), reduces ? 1 : 1.34);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return test::sameColour(titleColour(scene), test::colour(scene.evaluate("Glass.text")));
        }));
        scene.click(button);
        EXPECT_EQ(scene.evaluate("clicks").toInt(), 1);
        EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
    }
}

TEST(DockButton, BadgeShowsOnlyWithBytesWaitingAndSpaceClicksTheFocusedButton)
{
    const test::ReducedMotion reduced;
    QmlScene scene(dockButton());
    QQuickItem *button = scene.item(QStringLiteral("button"));
    QQuickItem *badge = scene.item(QStringLiteral("badge"));
    // No bytes waiting means no badge; the second entry, with 1,200,000,000 bytes, brings up the
    // text 1.2 GB.
    button->setProperty("entry", QVariant::fromValue(DockEntry::of(NavigationSection::unusedApps, 0)));
    EXPECT_FALSE(badge->isVisible());
    button->setProperty("entry",
                        QVariant::fromValue(DockEntry::of(NavigationSection::unusedApps, 1'200'000'000)));
    // It fades in, under reduce motion too.
    EXPECT_TRUE(QTest::qWaitFor([&] { return badge->opacity() == 1; }));
    EXPECT_EQ(badge->property("shownText").toString(), "1.2 GB");

    // A key event goes to the item that has focus, so the button must have it before Space is
    // sent.
    button->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(scene.window(), Qt::Key_Space);
    EXPECT_EQ(scene.evaluate("clicks").toInt(), 1);
}

} // namespace
} // namespace tovrel
