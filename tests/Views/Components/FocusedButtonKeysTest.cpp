/*
 * Presses Return, Enter and Space on a page of buttons and checks which button answers. The three
 * keys are crossed with a table of focus places, and for each pair a new scene is built, the focus
 * is set, the key is sent and two things are read: the focused item's own result and the main
 * button's count. Counting the main button apart shows when a key that belongs to the focused
 * button also reaches the default one.
 */
#include "support/QtPrinting.h"
#include "support/Views/QmlScene.h"

#include <QQuickWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::QmlScene;

// A page's main button (Return's default) beside buttons of every kind the window uses. Each button
// counts its presses; `done` is true once the focused button did its own job.
QmlScene pageWithButtons()
{
    // The handlers count presses and change little else: `age` stays 30 after a chip is chosen, so
    // the 90 chip is a real change of choice. The main button has its own counter because the
    // others share `presses`.
    return QmlScene(R"(
        import QtQuick.Controls.Basic as B
        Item {
            id: page
            property int mainPresses: 0
            property int presses: 0
            property int alertConfirms: 0
            Column {
                MainButtonStyle { objectName: "main"; text: "Clear"; isDefault: true; onClicked: page.mainPresses++ }
                MainButtonStyle { objectName: "otherMain"; text: "Review"; onClicked: page.presses++ }
                QuietButtonStyle { objectName: "quiet"; text: "Cancel"; onClicked: page.presses++ }
                VarnelActionButtonStyle { objectName: "action"; text: "Open"; onClicked: page.presses++ }
                DockButton { objectName: "dock"; onClicked: page.presses++ }
                ShelfFilterBar {
                    id: bar
                    choices: [30, 90]
                    age: 30
                    onAgeChosen: page.presses++
                    B.MenuItem { text: "Intel only" }
                }
                B.TextField { objectName: "field" }
            }
            ActivityAlert {
                id: alert
                objectName: "alert"
                texts: ({title: "Quit Process?", message: "Send a clean quit request to tool?", actionTitle: "Quit"})
                onConfirmed: page.alertConfirms++
                onDismissed: isPending = false
            }
        }
    )",
                    {900, 700});
}

struct FocusCase
{
    // Used in the failure trace, so it describes the place of the focus in words.
    const char *name;
    // The item given the focus, found by objectName (inside the alert once it is open).
    const char *focused;
    // True once the focused button did its job; presses of the main button are counted apart.
    const char *done;
    // Return and Enter fall to the main button: the focus is on no button.
    bool fallsToMainButton;
};

TEST(FocusedButtonKeys, ReturnEnterAndSpacePressTheFocusedButtonAndReturnTheMainOneOnlyWithoutOne)
{
    const FocusCase cases[] = {
        {"the main button itself", "main", "page.mainPresses === 1 && page.presses === 0", false},
        {"another capsule", "otherMain", "page.presses === 1", false},
        {"a quiet button", "quiet", "page.presses === 1", false},
        {"a sheet's button", "action", "page.presses === 1", false},
        {"a dock button", "dock", "page.presses === 1", false},
        {"an age chip", "chip90", "page.presses === 1", false},
        {"More filters", "moreFiltersButton", "bar.menu.opened", false},
        {"the alert's Cancel", "alertCancel", "!alert.opened && page.alertConfirms === 0", false},
        {"a text field", "field", "page.presses === 0", true},
    };
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        for (const FocusCase &focusCase : cases) {
            SCOPED_TRACE(std::string(focusCase.name) + (key == Qt::Key_Space ? " Space" : " Return/Enter"));
            // A new scene for each pair starts the counters at 0 with the menu and the alert
            // closed; the conditions in `done` compare with exact counts and rely on that.
            QmlScene scene = pageWithButtons();
            // The alert has to be open before its Cancel can be looked up and focused, and opening
            // may need several turns of the event loop.
            if (QByteArray(focusCase.focused) == "alertCancel") {
                scene.evaluate(QStringLiteral("alert.isPending = true"));
                ASSERT_TRUE(
                    QTest::qWaitFor([&] { return scene.evaluate(QStringLiteral("alert.opened")).toBool(); }));
            }
            QQuickItem *focused = scene.item(QString::fromUtf8(focusCase.focused));
            focused->forceActiveFocus(Qt::TabFocusReason);
            // If the item refused the focus, the key would go elsewhere and the counts would
            // mislead. A failure here ends the whole test, not just this case.
            ASSERT_EQ(scene.window()->activeFocusItem(), focused);
            QTest::keyClick(scene.window(), key);
            // The wait lets results that come later, such as the menu opening or the alert
            // closing, arrive. For the text field the condition holds from the start, so there the
            // count of the main button below decides.
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return scene.evaluate(QString::fromUtf8(focusCase.done)).toBool(); }));
            // With the field focused, Return and Enter give 1 press of the main button and Space
            // gives 0, as it is text for the field. With the main button focused all three keys
            // give 1, and with another button focused they give 0.
            const bool mainButtonPressed = QByteArray(focusCase.focused) == "main" ||
                                           (focusCase.fallsToMainButton && key != Qt::Key_Space);
            EXPECT_EQ(scene.evaluate(QStringLiteral("page.mainPresses")).toInt(), mainButtonPressed ? 1 : 0);
            EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
        }
    }
}

} // namespace
} // namespace tovrel
