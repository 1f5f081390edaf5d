/*
 * Drives the shelf's filter bar with real key presses and clicks in a small QML scene, and reads
 * the result from properties, colours and the accessibility tree. Most tests share one host screen
 * that writes the bar's signals back into its properties, because the bar only asks for a new age
 * or search and its owner decides. Opening menus and sliding highlights take time, so such tests
 * wait for a condition before they check it.
 */
#include "support/QtPrinting.h"
#include "support/Views/AccessibilityAudit.h"
#include "support/Views/ObjectSearch.h"
#include "support/Views/QmlScene.h"

#include <QAccessible>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::colour;
using test::QmlScene;
using test::sameColour;

// A screen's bar, wired to the screen's values as the Apps and Files screens wire it.
QByteArray screenWithBar(const QByteArray &extra = {})
{
    // The extra text lands inside the bar's own braces, so a test can preset a property there, as
    // with search: "invoice". The handlers play the owner: age and search are written back, while
    // sorts and filterPicks count clicks for the tests to read.
    return R"(
        import QtQuick.Controls.Basic as B
        Item {
            id: screen
            width: 900; height: 200
            property alias bar: bar
            property int sorts: 0
            property int filterPicks: 0
            ShelfFilterBar {
                id: bar
                objectName: "bar"
                y: 20
                choices: [30, 90, 180, 365, -1]
                age: 90
                sortTitle: "Largest first"
                onAgeChosen: (chosen) => age = chosen
                onSortClicked: screen.sorts++
                onSearchEdited: (text) => search = text
                B.MenuItem { objectName: "filterItem"; text: "Intel only"; onTriggered: screen.filterPicks++ }
            )" +
           extra +
           R"(
            }
        }
    )";
}

// Sends each character to the window and not to an item, so the text arrives wherever the keyboard
// focus is; the field has to be focused first.
void type(QWindow *window, const char *text)
{
    for (const char *key = text; *key; ++key) {
        QTest::keyClick(window, *key);
    }
}

// Looks up each known age by object name and skips those without a chip, so the list tells which
// chips exist and what they read, in the order of the ages here and not in that of the layout.
QStringList chipTitles(const QmlScene &scene)
{
    QStringList titles;
    for (const int age : {30, 90, 180, 365, -1}) {
        const QString name = QStringLiteral("chip%1").arg(age);
        if (QQuickItem *chip = qobject_cast<QQuickItem *>(test::findObject(scene.root(), name))) {
            titles << chip->property("text").toString();
        }
    }
    return titles;
}

// A page is made asynchronously, and its chips after the bar counts them: the chosen one has its
// capsule all the same, before any click.
TEST(ShelfFilterBar, TheChosenChipHasItsCapsuleInABarMadeAsynchronously)
{
    // The incubator may be ready at once, in which case no status change follows, so the host
    // handles both: it takes the object directly or waits for the Ready status.
    QmlScene scene(R"(
        Item {
            id: host
            width: 900; height: 200
            property Item bar: null
            Component {
                id: barComponent
                ShelfFilterBar { choices: [30, 90, 180, 365, -1]; age: 90 }
            }
            Component.onCompleted: {
                const making = barComponent.incubateObject(host, {}, Qt.Asynchronous)
                if (making.status === Component.Ready)
                    bar = making.object
                else
                    making.onStatusChanged = (status) => {
                        if (status === Component.Ready)
                            host.bar = making.object
                    }
            }
        }
    )");
    // The bar is made in slices of the event loop, so the wait has to let the loop run; the
    // settling after it gives the chips their final layout.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return scene.evaluate(QStringLiteral("host.bar !== null")).toBool(); }));
    scene.settle();
    auto *bar = scene.evaluate(QStringLiteral("host.bar")).value<QQuickItem *>();
    auto *highlight = qobject_cast<QQuickItem *>(test::findObject(bar, QStringLiteral("highlight")));
    auto *chosen = qobject_cast<QQuickItem *>(test::findObject(bar, QStringLiteral("chip90")));
    ASSERT_NE(highlight, nullptr);
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE(highlight->isVisible());
    // Rules out an empty match: were both widths 0, the comparison below would pass without any
    // capsule to see.
    EXPECT_GT(chosen->width(), 0);
    EXPECT_EQ(highlight->width(), chosen->width());
    // The highlight and the chip count x from different parents, which lie 4 apart, hence the
    // offset here and in the tests below.
    EXPECT_EQ(highlight->x(), 4 + chosen->x());
    EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
}

TEST(ShelfFilterBar, ChipsReadTheOfferedAgesAndTheGroupIsNamedUnusedFor)
{
    QmlScene scene(screenWithBar());
    EXPECT_EQ(chipTitles(scene), (QStringList{"1 month", "3 months", "6 months", "1 year", "Never opened"}));
    // Replaces the list on a live bar, so the chips have to follow the property: without -1 the
    // "Never opened" chip has to go.
    scene.item("bar")->setProperty("choices", QVariantList{30, 90, 180, 365});
    EXPECT_EQ(chipTitles(scene), (QStringList{"1 month", "3 months", "6 months", "1 year"}));
    QAccessibleInterface *group = QAccessible::queryAccessibleInterface(scene.item("chips"));
    EXPECT_EQ(group->text(QAccessible::Name), "Unused for");
    EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
}

// Once a screen reader connects, the chips are the radio buttons of one choice, the chosen one checked,
// and the label before them is the group's name, not a node of its own.
TEST(ShelfFilterBar, ChipsAreRadioButtonsOfTheChosenAgeForAScreenReader)
{
    QmlScene scene(screenWithBar());
    test::activateAccessibility();
    struct Expected
    {
        const char *chip;
        const char *name;
        bool isChecked;
    };
    // Object names carry the age itself, so the chip for -1 is "chip-1". The screen's age is 90,
    // and so only the second of these is checked.
    for (const Expected &expected :
         {Expected{"chip30", "1 month", false}, Expected{"chip90", "3 months", true},
          Expected{"chip-1", "Never opened", false}}) {
        SCOPED_TRACE(expected.chip);
        QAccessibleInterface *chip = QAccessible::queryAccessibleInterface(scene.item(expected.chip));
        EXPECT_EQ(chip->role(), QAccessible::RadioButton);
        EXPECT_EQ(chip->text(QAccessible::Name), QString::fromUtf8(expected.name));
        EXPECT_TRUE(chip->state().checkable);
        EXPECT_EQ(chip->state().checked, expected.isChecked);
        EXPECT_TRUE(chip->state().focusable);
    }
    QStringList named;
    for (const test::AccessibleNode &entry : test::accessibleNodes(scene.window())) {
        named << entry.node->text(QAccessible::Name);
    }
    // The group accounts for the one entry; a second would mean that the visible label is read as
    // well.
    EXPECT_EQ(named.count("Unused for"), 1) << named.join(", ").toStdString();
}

// "More filters" is a button whose Press opens its menu, which a screen reader meets by the button's
// name with the screen's filters in it.
TEST(ShelfFilterBar, MoreFiltersIsAButtonThatOpensTheMenuOfItsName)
{
    QmlScene scene(screenWithBar());
    test::activateAccessibility();
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(scene.item("moreFiltersButton"));
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), "More filters");
    EXPECT_TRUE(button->state().focusable);
    // The order counts too: press comes first, then the focus action.
    EXPECT_EQ(button->actionInterface()->actionNames(),
              (QStringList{QAccessibleActionInterface::pressAction(),
                           QAccessibleActionInterface::setFocusAction()}));

    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // "opened" turns true only once the opening transition is over, so the menu's items are in
    // place for the lookup below.
    ASSERT_TRUE(
        QTest::qWaitFor([&scene] { return scene.object("moreFiltersMenu")->property("opened").toBool(); }));
    QAccessibleInterface *item = QAccessible::queryAccessibleInterface(scene.item("filterItem"));
    QAccessibleInterface *menu = item->parent();
    // Other nodes may lie between the item and its menu, so this climbs until it meets the popup
    // menu; a null parent ends the search and fails the assertion below.
    while (menu && menu->role() != QAccessible::PopupMenu) {
        menu = menu->parent();
    }
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->text(QAccessible::Name), "More filters");
}

// Tab reaches every chip and Space chooses the focused one, as a click does; a chip is checked only
// while the owner has it as the age, also when the owner keeps its age.
TEST(ShelfFilterBar, TabAndSpaceChooseAChipWhichIsCheckedOnlyWhenTheOwnerTakesIt)
{
    QmlScene scene(screenWithBar());
    // Starts on the first chip with the focus reason that Tab would give, so two presses lead over
    // chip90 to chip180.
    scene.item("chip30")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(scene.window(), Qt::Key_Tab);
    EXPECT_TRUE(scene.item("chip90")->hasActiveFocus());
    QTest::keyClick(scene.window(), Qt::Key_Tab);
    ASSERT_TRUE(scene.item("chip180")->hasActiveFocus());
    QTest::keyClick(scene.window(), Qt::Key_Space);
    // The bar only reports the choice; the age is 180 because the screen's handler wrote it back.
    EXPECT_EQ(scene.evaluate("bar.age").toInt(), 180);
    EXPECT_TRUE(scene.item("chip180")->property("checked").toBool());
    EXPECT_FALSE(scene.item("chip90")->property("checked").toBool());

    // This owner has no handler for the chosen age, so it stays 90. Neither click nor Space may
    // leave chip30 checked, although a checkable button would by default check itself.
    const QmlScene keeping(R"(
        ShelfFilterBar { choices: [30, 90]; age: 90 }
    )");
    keeping.click(keeping.item("chip30"));
    EXPECT_FALSE(keeping.item("chip30")->property("checked").toBool());
    EXPECT_TRUE(keeping.item("chip90")->property("checked").toBool());
    keeping.item("chip30")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(keeping.window(), Qt::Key_Space);
    EXPECT_FALSE(keeping.item("chip30")->property("checked").toBool());
}

TEST(ShelfFilterBar, AClickedChipBecomesTheAgeAndTheHighlightSlidesToIt)
{
    QmlScene scene(screenWithBar());
    QQuickItem *highlight = scene.item("highlight");
    QQuickItem *year = scene.item("chip365");
    // The chosen chip's label has the full text colour; the same label is compared with the muted
    // colour once another chip is chosen.
    EXPECT_TRUE(sameColour(
        colour(scene.item("chip90")->property("contentItem").value<QQuickItem *>()->property("color")),
        colour(scene.evaluate("Glass.text"))));
    scene.click(year);
    EXPECT_EQ(scene.evaluate("bar.age").toInt(), 365);
    // Read straight after the click, before the animation can arrive; a highlight that jumped
    // would already be at the target.
    EXPECT_NE(highlight->x(), year->x() + 4) << "it slides";
    // Position and width are awaited together, since the chips differ in width and the capsule has
    // to fit the new one as well.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return highlight->x() == year->x() + 4 && highlight->width() == year->width(); }));
    EXPECT_TRUE(sameColour(
        colour(scene.item("chip90")->property("contentItem").value<QQuickItem *>()->property("color")),
        colour(scene.evaluate("Glass.muted"))));
}

TEST(ShelfFilterBar, UnderReduceMotionTheHighlightJumps)
{
    // Has to be made before the scene and lives to the end of the test, so the bar sees reduced
    // motion from the start.
    const test::ReducedMotion reduced;
    QmlScene scene(screenWithBar());
    scene.click(scene.item("chip30"));
    // No waiting here on purpose: the highlight has to be at its place as soon as the click is
    // handled.
    EXPECT_EQ(scene.item("highlight")->x(), scene.item("chip30")->x() + 4);
}

TEST(ShelfFilterBar, AnAgeThatIsNoChoiceHighlightsNoChip)
{
    QmlScene scene(screenWithBar());
    QQuickItem *bar = scene.item("bar");
    // Takes -1 out of the choices first, so that the age set next is one the bar no longer offers.
    bar->setProperty("choices", QVariantList{30, 90, 180, 365});
    bar->setProperty("age", -1);
    EXPECT_FALSE(scene.item("highlight")->isVisible());
    // The second case is no age at all: an invalid QVariant must hide the highlight just as an age
    // that is not offered does.
    bar->setProperty("age", QVariant());
    EXPECT_FALSE(scene.item("highlight")->isVisible());
}

TEST(ShelfFilterBar, SortButtonNamesTheOrderAndAsksForTheNext)
{
    QmlScene scene(screenWithBar());
    QQuickItem *sort = scene.item("sortButton");
    // The accessible name holds both the action and the current order, taken from the screen's
    // sortTitle.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(sort)->text(QAccessible::Name),
              "Change order, now Largest first");
    EXPECT_EQ(sort->width(), 130 + 28);
    scene.click(sort);
    // The bar does not change the order itself; the screen's counter shows that one click asked
    // exactly once.
    EXPECT_EQ(scene.evaluate("sorts").toInt(), 1);
}

TEST(ShelfFilterBar, CtrlFOpensTheFocusedFieldTypingSearchesAndEscapeClearsAndClosesBackToTheMagnifier)
{
    QmlScene scene(screenWithBar());
    QQuickItem *field = scene.item("searchField");
    EXPECT_FALSE(field->isVisible());
    QTest::keyClick(scene.window(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(field->isVisible());
    EXPECT_TRUE(field->hasActiveFocus());
    EXPECT_FALSE(scene.item("searchButton")->isVisible());
    // The letters go to the window, so they arrive only because the shortcut also focused the
    // field; each edit is written back to the bar's search by the screen.
    type(scene.window(), "dmg");
    EXPECT_EQ(scene.evaluate("bar.search").toString(), "dmg");
    // A single Escape has to do both, clear the text and close the field, even though there was
    // text in it.
    QTest::keyClick(scene.window(), Qt::Key_Escape);
    EXPECT_EQ(scene.evaluate("bar.search").toString(), "");
    EXPECT_FALSE(field->isVisible());
    QQuickItem *searchButton = scene.item("searchButton");
    EXPECT_TRUE(searchButton->isVisible());
    // The focus does not vanish with the field: the keyboard goes on from the button that opened it.
    EXPECT_TRUE(searchButton->hasActiveFocus());
    // visualFocus is true only when the focus came by a keyboard reason, so the button shows its
    // focus ring and not just holds the focus.
    EXPECT_TRUE(searchButton->property("visualFocus").toBool());
}

TEST(ShelfFilterBar, EmptyingOrLeavingTheFieldKeepsItOpen)
{
    QmlScene scene(screenWithBar());
    scene.click(scene.item("searchButton"));
    type(scene.window(), "a");
    // Leaves the field empty, and the next line takes the focus away. Neither is a reason to
    // close, not even both together; Escape is.
    QTest::keyClick(scene.window(), Qt::Key_Backspace);
    scene.item("sortButton")->forceActiveFocus();
    EXPECT_TRUE(scene.item("searchField")->isVisible());
}

TEST(ShelfFilterBar, AKeptSearchShowsTheFieldUnfocusedWithTheQuietOutline)
{
    // The search is set as the bar is made, as when a screen returns with one. The text alone has
    // to open the field, without taking the keyboard focus.
    QmlScene scene(screenWithBar(R"(search: "invoice")"));
    QQuickItem *field = scene.item("searchField");
    EXPECT_TRUE(field->isVisible());
    EXPECT_FALSE(field->hasActiveFocus());
    EXPECT_EQ(field->property("text").toString(), "invoice");
    // The border is a grouped property of the background rectangle, an object of its own, so its
    // colour is read in a second step.
    const auto *outline = field->property("background").value<QQuickItem *>();
    EXPECT_TRUE(sameColour(colour(outline->property("border").value<QObject *>()->property("color")),
                           QColor::fromRgbF(1, 1, 1, 0.12F)));
}

TEST(ShelfFilterBar, CtrlFIsDeadWhileTheFieldIsOpenOrTheBarIsDisabled)
{
    QmlScene scene(screenWithBar());
    QQuickItem *bar = scene.item("bar");
    // A disabled bar has to ignore the shortcut even though the window still receives the key.
    bar->setEnabled(false);
    QTest::keyClick(scene.window(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(bar->property("isSearching").toBool());

    bar->setEnabled(true);
    // A search set from outside opens the field without isSearching becoming true. With the focus
    // on the sort button, Ctrl+F must then change neither the flag nor the focus.
    bar->setProperty("search", "kept");
    scene.item("sortButton")->forceActiveFocus();
    QTest::keyClick(scene.window(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(bar->property("isSearching").toBool());
    EXPECT_FALSE(scene.item("searchField")->hasActiveFocus());
}

TEST(ShelfFilterBar, MoreFiltersShowsTheScreensItemsAndItsSymbolMarksFilters)
{
    QmlScene scene(screenWithBar());
    QQuickItem *more = scene.item("moreFiltersButton");
    const auto *symbol = more->property("contentItem").value<QQuickItem *>();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(more)->text(QAccessible::Name), "More filters");
    EXPECT_EQ(symbol->property("name").toString(), "line.3.horizontal.decrease.circle");
    EXPECT_TRUE(sameColour(colour(symbol->property("color")), colour(scene.evaluate("Glass.muted"))));
    // Changes the flag on the live bar and reads the same symbol item again, so both its name and
    // its colour have to be bound to the flag.
    scene.item("bar")->setProperty("isFiltered", true);
    EXPECT_EQ(symbol->property("name").toString(), "line.3.horizontal.decrease.circle.fill");
    EXPECT_TRUE(sameColour(colour(symbol->property("color")), colour(scene.evaluate("Glass.blue"))));

    scene.click(more);
    QQuickItem *item = scene.item("filterItem");
    // The item exists before the menu is shown, so the test waits until it is visible; a click
    // before that would miss it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return item->isVisible(); }));
    scene.click(item);
    EXPECT_EQ(scene.evaluate("filterPicks").toInt(), 1);
}

// Clicked while its menu is open, the button closes the menu and leaves it closed; a click elsewhere
// closes it too.
TEST(ShelfFilterBar, MoreFiltersClickedWhileItsMenuIsOpenClosesIt)
{
    QmlScene scene(screenWithBar());
    QQuickItem *more = scene.item("moreFiltersButton");
    QObject *menu = scene.object("moreFiltersMenu");
    // Reads "visible" and not "opened": it stays true until the closing transition is over, so its
    // turning false means that the menu is really gone.
    const auto isOpen = [menu] { return menu->property("visible").toBool(); };
    scene.click(more);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }));
    scene.click(more);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !isOpen(); }));
    // Gives a late reopening time to show. The press closes the menu as a press outside it, and
    // the rest of the same click on the button must not open it again.
    scene.settle();
    EXPECT_FALSE(isOpen());

    scene.click(more);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }));
    scene.click(scene.item("sortButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !isOpen(); }));
    // The click that closes the menu also reaches the sort button beneath, so it counts as one
    // sort.
    EXPECT_EQ(scene.evaluate("sorts").toInt(), 1);
}

// The open menu holds its items only: its scroll indicator, which only tells where the list stands, is
// no node.
TEST(ShelfFilterBar, TheOpenMenuHoldsOnlyItsItems)
{
    QmlScene scene(screenWithBar());
    scene.click(scene.item("moreFiltersButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return scene.item("filterItem")->isVisible(); }));
    test::activateAccessibility();
    QStringList inMenu;
    for (const test::AccessibleNode &entry : test::accessibleNodes(scene.window())) {
        // Keeps only the nodes whose last listed ancestor is the popup menu, so anything beside
        // the items, such as a scroll indicator, would show up as an extra entry.
        if (entry.ancestors.last()->role() == QAccessible::PopupMenu) {
            inMenu << test::describe(entry.node);
        }
    }
    EXPECT_EQ(inMenu, QStringList{"MenuItem \"Intel only\""})
        << test::describeTree(scene.window()).toStdString();
}

} // namespace
} // namespace tovrel
