/*
 * Builds one QML column holding the app's button kinds, finds their accessibility nodes by name,
 * performs actions on those nodes and checks what the controls did. In the first test each handler
 * appends a tag to the root's notes list, so the list shows which handlers ran and how often. The
 * second test builds its own scene and reads the switch's state instead of the notes. Both need
 * accessibility activated before nodes are looked up.
 */
#include "support/QtPrinting.h"
#include "support/Views/AccessibilityAudit.h"
#include "support/Views/QmlScene.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::QmlScene;

// Every kind of button the screens use, each noting its click (or its toggle, or its action's
// trigger) under its own name.
const QByteArray controls = R"(
    import QtQuick.Templates as T
    Column {
        id: root
        width: 400
        property var notes: []
        function note(name) { notes = notes.concat([name]) }

        MainButtonStyle { text: "Scan"; onClicked: root.note("main") }
        MainButtonStyle { text: "Resting"; enabled: false; onClicked: root.note("disabled") }
        QuietButtonStyle { text: "Cancel"; onClicked: root.note("quiet") }
        VarnelActionButtonStyle { text: "Remove"; onClicked: root.note("varnel") }
        PillButton { text: "Reveal"; onClicked: root.note("pill") }
        SymbolButton { text: "Info"; symbol: "info.circle"; onClicked: root.note("symbol") }
        TwoTapButton { text: "Quit"; accessibleName: "Quit Builder"; onClicked: root.note("twoTap") }
        InteractiveCardSurface {
            text: "Memory is tight"
            width: 400
            action: T.Action { onTriggered: root.note("card") }
            Text { text: "Close some tabs" }
        }
        DockButton { Accessible.name: "Junk"; onClicked: root.note("dock") }
        ShelfTile { name: "Report.pdf"; Accessible.name: "Report"; onClicked: root.note("tile") }
        SpeedTopicTile { title: "Processor"; iconName: "Glass/icon-speed"; onClicked: root.note("topic") }
        SegmentedControl {
            label: "RAM View"
            options: ["By App", "By PID"]
            onActivated: (index) => root.note("segment" + index)
        }
        GlassSwitchStyle { objectName: "switch"; text: "Show hidden"; onToggled: root.note("switch") }
        FileRow { objectName: "row"; text: "~/Library/Caches"; onToggled: root.note("row") }
        GlassMenu {
            id: menu
            GlassMenuItem { text: "Open"; onTriggered: root.note("menuItem") }
        }
    }
)";

// Returns the first match in the order the tree is listed, or null when there is none, so callers
// assert before using it. Names in the scene should stay distinct, or an earlier node hides a
// later one.
QAccessibleInterface *nodeNamed(const QmlScene &scene, const QString &name)
{
    for (const test::AccessibleNode &entry : test::accessibleNodes(scene.window())) {
        const QObject *object = entry.node->object();
        // The text property counts only while the accessible name is empty. "Quit Builder" is
        // therefore found by its name, and a node so named does not also answer to its text
        // "Quit". A node may have no object, hence the null check.
        if (entry.node->text(QAccessible::Name) == name ||
            (object && object->property("text").toString() == name &&
             entry.node->text(QAccessible::Name).isEmpty())) {
            return entry.node;
        }
    }
    return nullptr;
}

// An assistive technology's Press does what a click does on every kind of button, once it has connected
// (controls take their roles then); a switch's or a checkbox's Toggle too, and a disabled button does
// nothing. Each action is offered once.
TEST(AccessibleClick, PressDoesWhatAClickDoes)
{
    const QmlScene scene(controls);
    // The menu's item is one of the cases, so the menu has to be open before the tree is searched.
    // Opening may be animated, so the test waits for opened.
    scene.evaluate(QStringLiteral("menu.open()"));
    ASSERT_TRUE(QTest::qWaitFor([&scene] { return scene.evaluate(QStringLiteral("menu.opened")).toBool(); }));
    test::activateAccessibility();
    struct Case
    {
        const char *name;
        QString action;
        // The whole list expected after one action; empty means no handler may run.
        QStringList notes;
    };
    const QString press = QAccessibleActionInterface::pressAction();
    const QString toggle = QAccessibleActionInterface::toggleAction();
    // Segments report their index counted from zero, so "By PID", the second option, gives
    // "segment1".
    for (const Case &pressed :
         {Case{"Scan", press, {"main"}}, Case{"Resting", press, {}}, Case{"Cancel", press, {"quiet"}},
          Case{"Remove", press, {"varnel"}}, Case{"Reveal", press, {"pill"}}, Case{"Info", press, {"symbol"}},
          Case{"Quit Builder", press, {"twoTap"}}, Case{"Memory is tight", press, {"card"}},
          Case{"Junk", press, {"dock"}}, Case{"Report", press, {"tile"}}, Case{"Processor", press, {"topic"}},
          Case{"By PID", press, {"segment1"}}, Case{"By PID", toggle, {"segment1"}},
          Case{"Show hidden", press, {"switch"}}, Case{"Show hidden", toggle, {"switch"}},
          Case{"~/Library/Caches", toggle, {"row"}}, Case{"Open", press, {"menuItem"}}}) {
        SCOPED_TRACE(std::string(pressed.name) + " " + pressed.action.toStdString());
        // Notes accumulate, so without this reset "Resting" would still see "main" from the case
        // before it.
        scene.evaluate(QStringLiteral("root.notes = []"));
        QAccessibleInterface *node = nodeNamed(scene, QString::fromUtf8(pressed.name));
        ASSERT_NE(node, nullptr) << test::describeTree(scene.window()).toStdString();
        ASSERT_NE(node->actionInterface(), nullptr);
        // Offered once: a screen reader lists every name it is given.
        EXPECT_EQ(node->actionInterface()->actionNames().count(pressed.action), 1)
            << node->actionInterface()->actionNames().join(", ").toStdString();
        node->actionInterface()->doAction(pressed.action);
        // Comparing the whole list also catches a double click: "Scan" firing twice would give
        // main, main.
        EXPECT_EQ(scene.evaluate(QStringLiteral("root.notes")).toStringList(), pressed.notes);
    }
}

// A toggle pressed by an assistive technology changes as a click changes it.
TEST(AccessibleClick, PressFlipsASwitchOnce)
{
    const QmlScene scene(controls);
    test::activateAccessibility();
    QAccessibleInterface *node = nodeNamed(scene, QStringLiteral("Show hidden"));
    ASSERT_NE(node, nullptr);
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The switch starts unchecked, so a press that toggled it twice would leave it unchecked and
    // fail here.
    EXPECT_TRUE(scene.property(QStringLiteral("switch"), "checked").toBool());
    // The node must report the new state too, not just the control behind it.
    EXPECT_TRUE(node->state().checked);
}

} // namespace
} // namespace tovrel
