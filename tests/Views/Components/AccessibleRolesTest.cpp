/*
 * Loads small QML scenes, connects a screen reader and compares the accessible tree with the
 * expected roles, states and parent links. Both tests read the tree through test::accessibleNodes,
 * directly or filtered by name. The scene is built before test::activateAccessibility runs,
 * because what counts is what the nodes report after that moment.
 */
#include "support/QueuedEvents.h"
#include "support/Views/AccessibilityAudit.h"
#include "support/Views/QmlScene.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::QmlScene;

// The nodes named `name` below the window, once a screen reader has connected.
QList<QAccessibleInterface *> nodesNamed(const QmlScene &scene, const QString &name)
{
    // Collects every match instead of stopping at the first, so that a caller can assert that a
    // name occurs once. A label exposed beside its control under the same name would make the
    // count 2.
    QList<QAccessibleInterface *> found;
    for (const test::AccessibleNode &entry : test::accessibleNodes(scene.window())) {
        if (entry.node->text(QAccessible::Name) == name) {
            found << entry.node;
        }
    }
    return found;
}

// Controls take the role of their kind once a screen reader connects, whatever QML said before: each
// of these keeps the role it is meant to have.
TEST(AccessibleRoles, ControlsKeepTheirRolesOnceAScreenReaderConnects)
{
    const QmlScene scene(R"(
        import QtQuick.Templates as T
        Column {
            width: 400
            CardSurface {
                text: "Processor"
                width: 400
                Text { text: "28 %" }
            }
            InteractiveCardSurface {
                text: "Memory is tight"
                width: 400
                action: T.Action {}
                Text { text: "Close some tabs" }
            }
            SegmentedControl {
                label: "RAM View"
                options: ["By App", "By PID"]
            }
        }
    )");
    test::activateAccessibility();
    struct Expected
    {
        const char *name;
        QAccessible::Role role;
        bool isFocusable;
    };
    // The segmented control is a grouping that takes no focus itself; its options are the
    // focusable radio buttons.
    for (const Expected &expected : {Expected{"Processor", QAccessible::Grouping, false},
                                     Expected{"Memory is tight", QAccessible::Button, true},
                                     Expected{"RAM View", QAccessible::Grouping, false},
                                     Expected{"By App", QAccessible::RadioButton, true},
                                     Expected{"By PID", QAccessible::RadioButton, true}}) {
        SCOPED_TRACE(expected.name);
        const QList<QAccessibleInterface *> nodes = nodesNamed(scene, QString::fromUtf8(expected.name));
        // ASSERT leaves the test on a wrong count, since first() must not be called on an empty
        // list.
        ASSERT_EQ(nodes.size(), 1);
        EXPECT_EQ(nodes.first()->role(), expected.role);
        EXPECT_EQ(nodes.first()->state().focusable, expected.isFocusable);
    }
    // The QML sets no selection, so the first option is the checked one.
    EXPECT_TRUE(nodesNamed(scene, "By App").first()->state().checked);
    EXPECT_FALSE(nodesNamed(scene, "By PID").first()->state().checked);
}

// An alert is one modal dialog node, whose children and parent agree with it, and the focused
// "Cancel" shows that it has the focus.
TEST(AccessibleRoles, AnAlertIsOneModalDialog)
{
    const QmlScene scene(R"(
        import QtQuick.Templates as T
        Item {
            width: 600
            height: 400
            ActivityAlert {
                objectName: "alert"
                isPending: true
                texts: ({title: "Quit Process?", message: "Send a clean quit request?", actionTitle: "Quit"})
            }
        }
    )",
                         {600, 400});
    // The alert's nodes are looked up only once it has opened; qWaitFor keeps the event loop
    // running meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([&scene] { return scene.object("alert")->property("opened").toBool(); }));
    test::activateAccessibility();
    QList<test::AccessibleNode> dialogs;
    for (const test::AccessibleNode &entry : test::accessibleNodes(scene.window())) {
        if (entry.node->role() == QAccessible::Dialog) {
            dialogs << entry;
        }
    }
    ASSERT_EQ(dialogs.size(), 1) << test::describeTree(scene.window()).toStdString();
    QAccessibleInterface *dialog = dialogs.first().node;
    EXPECT_EQ(dialog->text(QAccessible::Name), QStringLiteral("Quit Process?"));
    EXPECT_TRUE(dialog->state().modal);
    // indexOfChild gives -1 for a stranger, so 0 or more means that the parent lists the dialog.
    EXPECT_GE(dialog->parent()->indexOfChild(dialog), 0);
    // Without children the loop below would pass without checking a thing.
    ASSERT_GT(dialog->childCount(), 0);
    for (int index = 0; index < dialog->childCount(); ++index) {
        // Compares the objects behind the interfaces, so the check does not hang on getting the
        // same interface pointer twice.
        EXPECT_EQ(dialog->child(index)->parent()->object(), dialog->object());
        EXPECT_EQ(dialog->indexOfChild(dialog->child(index)), index);
    }

    const QList<QAccessibleInterface *> cancel = nodesNamed(scene, "Cancel");
    ASSERT_EQ(cancel.size(), 1);
    EXPECT_TRUE(cancel.first()->state().focused);
    // In Qt Quick Controls visualFocus is true only when the focus came with a keyboard reason
    // such as Tab, so having the focus is not enough here.
    EXPECT_TRUE(cancel.first()->object()->property("visualFocus").toBool());
}

} // namespace
} // namespace tovrel
