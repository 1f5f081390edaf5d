/*
 * Checks which focus reason a control is shown, depending on whether the user's last action was a
 * key press or a click. A table drives the plain mapping in `shownReason`, and then a QML scene
 * gets real keys and clicks while the buttons' `visualFocus` is read back. The scene test is one
 * running sequence: the shared instance carries its keyboard state from step to step, so moving a
 * step changes what the later expectations see.
 */
#include "Views/Components/FocusOrigin.h"

#include "support/QtPrinting.h"
#include "support/Views/QmlScene.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::QmlScene;

TEST(FocusOrigin, AControlIsToldAKeyboardReasonAfterAKeyAndNoneAfterAClick)
{
    struct Case
    {
        Qt::FocusReason arrived;
        bool afterKeyboard;
        Qt::FocusReason told;
    };
    // After a key, Other and Popup become Tab so that a ring appears, while Backtab, Shortcut and
    // ActiveWindow pass through. After a click, Tab and Shortcut are lowered to Other, and Mouse
    // stays Mouse.
    const Case cases[] = {
        {Qt::OtherFocusReason, true, Qt::TabFocusReason},
        {Qt::PopupFocusReason, true, Qt::TabFocusReason},
        {Qt::BacktabFocusReason, true, Qt::BacktabFocusReason},
        {Qt::ShortcutFocusReason, true, Qt::ShortcutFocusReason},
        {Qt::ActiveWindowFocusReason, true, Qt::ActiveWindowFocusReason},
        {Qt::TabFocusReason, false, Qt::OtherFocusReason},
        {Qt::ShortcutFocusReason, false, Qt::OtherFocusReason},
        {Qt::MouseFocusReason, false, Qt::MouseFocusReason},
        {Qt::OtherFocusReason, false, Qt::OtherFocusReason},
    };
    for (const Case &entry : cases) {
        EXPECT_EQ(FocusOrigin::shownReason(entry.arrived, entry.afterKeyboard), entry.told)
            << int(entry.arrived) << (entry.afterKeyboard ? " after a key" : " after a click");
    }
}

// Focus handed on by the program shows its ring after a key (as the card's Cancel by Escape leaves it)
// and none after a click, whatever reason the program gave.
TEST(FocusOrigin, TheRingFollowsTheLastActionNotTheReasonTheProgramGave)
{
    QmlScene scene(QByteArray(R"(
        Column {
            QuietButtonStyle { objectName: "first"; text: "First" }
            QuietButtonStyle { objectName: "second"; text: "Second" }
            Item { objectName: "away"; width: 100; height: 100 }
        })"));
    QQuickItem *first = scene.item(QStringLiteral("first"));
    QQuickItem *second = scene.item(QStringLiteral("second"));

    QTest::keyClick(scene.window(), Qt::Key_Escape);
    first->forceActiveFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(first->property("visualFocus").toBool());
    EXPECT_TRUE(FocusOrigin::instance()->isKeyboard());

    // `away` is a plain Item with no handler of its own, so the click changes the recorded origin
    // without pressing a button.
    scene.click(scene.item(QStringLiteral("away")));
    EXPECT_FALSE(FocusOrigin::instance()->isKeyboard());
    second->forceActiveFocus(Qt::TabFocusReason);
    EXPECT_TRUE(second->hasActiveFocus());
    EXPECT_FALSE(second->property("visualFocus").toBool());

    // A lone modifier is no action of the keyboard yet.
    QTest::keyClick(scene.window(), Qt::Key_Control);
    first->forceActiveFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(first->property("visualFocus").toBool());
    // Tab moves the focus on from `first`, so the ring is read from whichever item holds it now.
    QTest::keyClick(scene.window(), Qt::Key_Tab);
    EXPECT_TRUE(scene.window()->activeFocusItem()->property("visualFocus").toBool());
    EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
}

} // namespace
} // namespace tovrel
