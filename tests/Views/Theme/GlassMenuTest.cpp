/*
 * Checks how ampersands are escaped and how the glass menu, its items and its tooltip show their
 * texts, name them to assistive technologies and look. The first test runs the Mnemonics functions
 * alone over a table. The others read items of a live scene; all but the width test share a
 * fixture whose menu is opened before the test body starts. That scene has enabled and disabled
 * twins to compare, choices made from data, a submenu and a tooltip.
 */
#include "Views/Theme/Mnemonics.h"
#include "support/QtPrinting.h"
#include "support/Views/AccessibilityAudit.h"
#include "support/Views/QmlScene.h"

#include <QAccessible>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::colour;
using test::QmlScene;

// A text, what escaping makes of it, and what is shown when the same text is used without
// escaping.
struct MnemonicCase
{
    const char *text;
    const char *escaped;
    const char *shown;
};

TEST(Mnemonics, EscapedTextsShowAsTheyAreAndMarkersAreHidden)
{
    // Showing folds a pair into one ampersand and drops a lone one. In "Docs & PDFs" the spaces on
    // both sides of the lone marker stay, which leaves two in a row; a marker at the very end is
    // dropped as well.
    const MnemonicCase cases[] = {
        {"Docs & PDFs", "Docs && PDFs", "Docs  PDFs"},
        {"Stop scanning R&D", "Stop scanning R&&D", "Stop scanning RD"},
        {"&File", "&&File", "File"},
        {"A && B", "A &&&& B", "A & B"},
        {"ends with &", "ends with &&", "ends with "},
        {"plain", "plain", "plain"},
        {"", "", ""},
    };
    for (const MnemonicCase &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(Mnemonics::escaped(text), QString::fromUtf8(c.escaped)) << c.text;
        EXPECT_EQ(Mnemonics::shown(text), QString::fromUtf8(c.shown)) << c.text;
        // Escaping first has to make showing harmless: "R&D" becomes "R&&D" and then "R&D" again.
        EXPECT_EQ(Mnemonics::shown(Mnemonics::escaped(text)), text) << c.text;
    }
}

// A menu of choices from data, opened, with a disabled item and one drawn by the menu bar's delegate.
class GlassMenuScene : public ::testing::Test
{
protected:
    // The heading and the four items after it take the places 0 to 4, so the choices are asked for
    // at 5, the place right after them. An entry added above them means raising that number.
    QmlScene scene{QByteArray(R"(
        import QtQuick.Controls.Basic as B
        Item {
            GlassMenu {
                id: menu
                objectName: "menu"
                title: "Filters"
                MenuHeading { text: "Show" }
                GlassMenuItem { objectName: "enabledItem"; text: "Open" }
                GlassMenuItem { objectName: "disabledItem"; text: "Open"; enabled: false }
                CommandMenuItem {
                    objectName: "disabledCommand"
                    action: B.Action { text: Mnemonics.escaped("Tips & Tricks"); shortcut: "Ctrl+T"; enabled: false }
                }
                CommandMenuItem {
                    objectName: "enabledCommand"
                    action: B.Action { text: Mnemonics.escaped("Tips & Tricks"); shortcut: "Ctrl+T" }
                }
                GlassMenu { title: "Minimum size" }
            }
            MenuChoices {
                menu: menu
                at: 5
                model: ["Docs & PDFs", "R&D"]
            }
            GlassToolTip {
                objectName: "tip"
                text: "~/Projects/R&D/<b>plan</b>.txt"
                visible: true
            }
        }
    )")};
    // Declared after the scene because it needs it: members are initialised in order. True means
    // that the menu's open method was found and called.
    const bool opened = QMetaObject::invokeMethod(scene.object("menu"), "open");

    // The colour of what an item shows: its label, or the first label of its row.
    QColor labelColour(const char *objectName) const
    {
        auto *content = scene.item(QLatin1String(objectName))->property("contentItem").value<QQuickItem *>();
        // A plain item's content is the label itself, which has a colour. A command's content is a
        // row without that property, which reads as an invalid variant, and the label is the row's
        // first child.
        if (!content->property("color").isValid()) {
            content = content->childItems().constFirst();
        }
        return colour(content->property("color"));
    }
};

TEST_F(GlassMenuScene, TextsFromDataShowTheirAmpersandsAndNameTheItems)
{
    for (const QString &text : {QStringLiteral("Docs & PDFs"), QStringLiteral("R&D")}) {
        // The object name is made from the text as it is in the data, not from its escaped form.
        QQuickItem *choice = scene.item(QStringLiteral("choice:") + text);
        const auto *label = choice->property("contentItem").value<QQuickItem *>();
        // The menu's label hides lone markers, as Mnemonics::shown does.
        EXPECT_EQ(Mnemonics::shown(label->property("text").toString()), text);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(choice)->text(QAccessible::Name), text);
    }
    QQuickItem *command = scene.item("enabledCommand");
    const auto *row = command->property("contentItem").value<QQuickItem *>();
    // Unlike a choice's label, this one holds the text already unescaped, so it is compared
    // without Mnemonics::shown.
    EXPECT_EQ(row->childItems().constFirst()->property("text").toString(), "Tips & Tricks");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(command)->text(QAccessible::Name), "Tips & Tricks");
    // A binding that fails in QML only logs a warning and leaves the scene running, so the
    // warnings are checked by themselves.
    EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
}

// Once a screen reader connects, the open menu is one node named by its title, and the title over its
// choices a heading, not an item to choose; a tooltip's node is named by its text.
TEST_F(GlassMenuScene, MenusAndTooltipsAreNamedAndAMenusHeadingIsAHeading)
{
    ASSERT_TRUE(opened);
    // Activated only now, with the menu already open, so the nodes have to be right for controls
    // that existed before anyone asked.
    test::activateAccessibility();
    // Names are gathered in lists and not as flags, so that a second node for the same menu or
    // tooltip fails the comparison just as a missing one does.
    QStringList menus;
    QStringList tips;
    QStringList shown;
    for (const test::AccessibleNode &entry : test::accessibleNodes(scene.window())) {
        if (entry.node->role() == QAccessible::PopupMenu) {
            menus << entry.node->text(QAccessible::Name);
        }
        if (entry.node->role() == QAccessible::ToolTip) {
            tips << entry.node->text(QAccessible::Name);
        }
        // Matched by name whatever the role is, so a plain text node called "Show" beside the
        // heading would be caught too.
        if (entry.node->text(QAccessible::Name) == QLatin1String("Show")) {
            shown << test::describe(entry.node);
        }
    }
    const std::string tree = test::describeTree(scene.window()).toStdString();
    EXPECT_EQ(menus, QStringList{"Filters"}) << tree;
    EXPECT_EQ(tips, QStringList{"~/Projects/R&D/<b>plan</b>.txt"}) << tree;
    EXPECT_EQ(shown, QStringList{"Heading \"Show\""}) << tree;
}

// A long title keeps its shortcut clear of it: the menu grows to its widest item.
TEST(GlassMenu, GrowsToItsWidestItemSoNoTitleRunsIntoItsShortcut)
{
    QmlScene scene(R"(
        import QtQuick.Controls.Basic as B
        Item {
            GlassMenu {
                objectName: "menu"
                CommandMenuItem { objectName: "short"; action: B.Action { text: "Open"; shortcut: "Ctrl+O" } }
                CommandMenuItem {
                    objectName: "long"
                    action: B.Action { text: "Put Back Last Removal and Everything Before It"; shortcut: "Ctrl+Alt+Z" }
                }
            }
        }
    )");
    QObject *menu = scene.object("menu");
    ASSERT_TRUE(QMetaObject::invokeMethod(menu, "open"));
    // The widths below come from the layout, so they are read only after the scene has settled.
    scene.settle();
    const QQuickItem *item = scene.item("long");
    const auto *row = item->property("contentItem").value<QQuickItem *>();
    const QQuickItem *title = row->childItems().constFirst();
    const QQuickItem *shortcut = row->childItems().constLast();
    EXPECT_GT(menu->property("width").toReal(), 220);
    EXPECT_GE(title->width(), title->property("implicitWidth").toReal());
    // Measured from the title's natural end, not from the width it was given: a title at 0 that
    // wants 330 needs its shortcut at 350 or further right.
    EXPECT_GE(shortcut->x(), title->x() + title->property("implicitWidth").toReal() + 20);
    // The row also has to end inside the item, or the gap could be had by pushing the shortcut out
    // of the menu.
    EXPECT_LE(row->x() + row->width(), item->width());
    EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
}

TEST_F(GlassMenuScene, DisabledItemsAreDimmed)
{
    for (const auto &[enabled, disabled] :
         {std::pair{"enabledItem", "disabledItem"}, std::pair{"enabledCommand", "disabledCommand"}}) {
        const QColor bright = labelColour(enabled);
        const QColor dim = labelColour(disabled);
        // rgb() leaves the alpha out, so the colour has to stay the same and the opacity alone
        // does the dimming. If the bright text has an alpha of 0.9, the dim one has to be below
        // 0.54.
        EXPECT_EQ(dim.rgb(), bright.rgb()) << disabled;
        EXPECT_LT(dim.alphaF(), bright.alphaF() * 0.6) << disabled;
    }
}

// Rounded cards with room around their texts, not square boxes; a submenu's chevron is small.
TEST_F(GlassMenuScene, MenusAndTooltipsAreRoundedGlassCards)
{
    QObject *menu = scene.object("menu");
    // Radius and colour belong to the background's last child, not to the background itself. A
    // child added after the card would be read in its place.
    const auto *menuCard = menu->property("background").value<QQuickItem *>()->childItems().constLast();
    EXPECT_GE(menuCard->property("radius").toReal(), 10);
    EXPECT_TRUE(test::sameColour(colour(menuCard->property("color")), colour(scene.evaluate("Glass.panel"))));
    EXPECT_GE(menu->property("topPadding").toReal(), 6);

    QQuickItem *item = scene.item("enabledItem");
    EXPECT_GE(item->property("leftPadding").toReal(), 20);
    EXPECT_GE(item->property("background").value<QQuickItem *>()->property("radius").toReal(), 6);

    // The submenu's item, made by the menu's delegate.
    const auto *listView = menu->property("contentItem").value<QQuickItem *>();
    const QQuickItem *subMenuItem = nullptr;
    const auto *content = listView->property("contentItem").value<QQuickItem *>();
    for (const QQuickItem *child : content->childItems()) {
        // Ordinary items have no submenu, and a child without the property gives an invalid
        // variant, so both yield null and are passed over.
        if (child->property("subMenu").value<QObject *>()) {
            subMenuItem = child;
        }
    }
    // Stops the test here if no such item was made, as the next line reads through the pointer.
    ASSERT_NE(subMenuItem, nullptr);
    const auto *chevron = subMenuItem->property("arrow").value<QQuickItem *>();
    EXPECT_TRUE(chevron->isVisible());
    EXPECT_LE(chevron->height(), 16);

    QObject *tip = scene.object("tip");
    // The tooltip's card is found like the menu's, as the last child of the background.
    const auto *tipCard = tip->property("background").value<QQuickItem *>()->childItems().constLast();
    EXPECT_GE(tipCard->property("radius").toReal(), 6);
    EXPECT_GE(tip->property("leftPadding").toReal(), 8);
    // Shown as it is: no markup, no mnemonic.
    const auto *tipText = tip->property("contentItem").value<QQuickItem *>();
    EXPECT_EQ(tipText->property("text").toString(), "~/Projects/R&D/<b>plan</b>.txt");
    EXPECT_EQ(tipText->property("textFormat").toInt(), Qt::PlainText);
}

} // namespace
} // namespace tovrel
