/*
 * Checks that AccessibleSubtree.withdrawn takes the nodes below an item out of the accessible tree
 * and lets them return, also when withdrawals nest or nodes appear or change meanwhile. The tests
 * flip properties on the scene's root with setProperty and compare the names that exposedNames
 * reads from the window. Each test builds a scene of its own, so no state passes from one to the
 * next.
 */
#include "support/QueuedEvents.h"
#include "support/Views/AccessibilityAudit.h"
#include "support/Views/QmlScene.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::QmlScene;

// The names of the nodes below the window, in the order a screen reader walks them.
QStringList exposedNames(const QmlScene &scene)
{
    QStringList names;
    for (const test::AccessibleNode &entry : test::accessibleNodes(scene.window())) {
        names << entry.node->text(QAccessible::Name);
    }
    return names;
}

// Runs the queued events before returning, so that effects posted to the event loop have happened
// when the next check reads the tree. The name must be a property declared on the scene's root:
// QObject::setProperty would otherwise add a dynamic one that no binding follows.
void setProperty(const QmlScene &scene, const char *name, const QVariant &value)
{
    scene.root()->setProperty(name, value);
    test::processQueuedEvents();
}

// A page with a subtree that can leave the tree, a node of its own that is ignored, and a nested
// subtree that can leave by itself.
const QByteArray page = R"(
    Item {
        property bool outerWithdrawn: false
        property bool innerWithdrawn: false
        property bool ownIgnored: true
        property int rows: 1
        Text { text: "outside"; Accessible.name: text }
        Column {
            AccessibleSubtree.withdrawn: outerWithdrawn
            Text { text: "heading"; Accessible.role: Accessible.Heading; Accessible.name: text }
            Item {
                Text { text: "lifted"; Accessible.name: text }
            }
            Text { text: "own"; Accessible.name: text; Accessible.ignored: ownIgnored }
            Column {
                AccessibleSubtree.withdrawn: innerWithdrawn
                Text { text: "inner"; Accessible.name: text }
                Repeater {
                    model: rows
                    Text { required property int index; text: "row " + index; Accessible.name: text }
                }
            }
        }
    }
)";

TEST(AccessibleSubtree, TakesEveryNodeBelowOutAndGivesBackWhatWasThere)
{
    const QmlScene scene(page);
    // "own" is missing from the start because ownIgnored begins as true, and rows = 1 gives the
    // single "row 0".
    const QStringList whole{"outside", "heading", "lifted", "inner", "row 0"};
    ASSERT_EQ(exposedNames(scene), whole);

    setProperty(scene, "outerWithdrawn", true);
    EXPECT_EQ(exposedNames(scene), QStringList{"outside"});

    setProperty(scene, "outerWithdrawn", false);
    // The node ignored of its own stays out.
    EXPECT_EQ(exposedNames(scene), whole);
}

// The inner column is covered twice. Releasing the outer withdrawal brings back "heading" and
// "lifted", while "inner" and "row 0" wait for their own release.
TEST(AccessibleSubtree, NestedSubtreesKeepTheirNodesOutUntilTheLastLetsGo)
{
    const QmlScene scene(page);
    setProperty(scene, "innerWithdrawn", true);
    setProperty(scene, "outerWithdrawn", true);
    setProperty(scene, "outerWithdrawn", false);
    EXPECT_EQ(exposedNames(scene), (QStringList{"outside", "heading", "lifted"}));

    setProperty(scene, "innerWithdrawn", false);
    EXPECT_EQ(exposedNames(scene), (QStringList{"outside", "heading", "lifted", "inner", "row 0"}));
}

// Raising rows from 1 to 3 makes the Repeater build delegates after the withdrawal began, so
// hiding just the nodes present at that moment would let them through.
TEST(AccessibleSubtree, NodesMadeWhileWithdrawnStayOutAndComeBackWithTheRest)
{
    const QmlScene scene(page);
    setProperty(scene, "outerWithdrawn", true);
    setProperty(scene, "rows", 3);
    EXPECT_EQ(exposedNames(scene), QStringList{"outside"});

    setProperty(scene, "outerWithdrawn", false);
    EXPECT_EQ(exposedNames(scene),
              (QStringList{"outside", "heading", "lifted", "inner", "row 0", "row 1", "row 2"}));
}

// The ignored state changes from true to false during the withdrawal. The release has to honour
// the newer value, not the one found when the withdrawal began.
TEST(AccessibleSubtree, ANodeShownOfItsOwnWhileWithdrawnComesBackWithTheRest)
{
    const QmlScene scene(page);
    setProperty(scene, "outerWithdrawn", true);
    setProperty(scene, "ownIgnored", false);
    EXPECT_FALSE(exposedNames(scene).contains("own"));

    setProperty(scene, "outerWithdrawn", false);
    EXPECT_TRUE(exposedNames(scene).contains("own"));
}

TEST(AccessibleSubtree, NodesControlsMakeAsAScreenReaderConnectsStayOut)
{
    // The withdrawal is in place before the screen reader connects, and neither "Clear" nor "Junk"
    // sets an Accessible property in the QML. "Stay" lies outside the column and shows that the
    // tree is not merely empty.
    const QmlScene scene(R"(
        import QtQuick.Templates as T
        Item {
            Column {
                AccessibleSubtree.withdrawn: true
                T.Button { text: "Clear"; width: 80; height: 30 }
                T.Label { text: "Junk" }
            }
            T.Button { text: "Stay"; y: 100; width: 80; height: 30; Accessible.name: text }
        }
    )");
    test::activateAccessibility();
    EXPECT_EQ(exposedNames(scene), QStringList{"Stay"});
}

} // namespace
} // namespace tovrel
