/*
 * Drives the themed controls in small QML scenes and checks what a user meets: places, colours,
 * sizes, answers to keys and accessible names. Each test builds a QmlScene from inline QML, finds
 * items by their objectName, changes them by input or by setting properties, and reads properties
 * back. Animated changes are awaited with qWaitFor; the tests holding a ReducedMotion object read
 * the result at once. The switch tests share a fixture, and the title lengths run as parameterised
 * cases.
 */
#include "support/Views/ObjectSearch.h"
#include "support/Views/QmlScene.h"

#include <QAccessible>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::colour;
using test::QmlScene;
using test::sameColour;

// A tooltip in a list opens below its row, leaving the row above readable; at the window's bottom edge
// it flips above its row rather than leave the window.
TEST(GlassToolTip, OpensBelowItsRowAndAboveOnlyWhereTheWindowEnds)
{
    QmlScene scene(R"(
        Item {
            width: 400; height: 300
            Column {
                y: 100
                width: 400
                Item { objectName: "above"; width: 400; height: 40 }
                Item {
                    objectName: "row"; width: 400; height: 40
                    GlassToolTip { objectName: "tip"; delay: 0; text: "Stops the helper"; visible: true }
                }
            }
            Item {
                objectName: "lastRow"; y: 260; width: 400; height: 40
                GlassToolTip { objectName: "lastTip"; delay: 0; text: "At the bottom"; visible: true }
            }
        }
    )",
                   QSize(400, 300));
    // Waits until the popup is fully open, then gives the rectangle of its background card in
    // scene coordinates, the same ones sceneRect uses. A popup is not an item itself, so its card
    // stands for its place on screen.
    const auto placed = [&](const char *tip) {
        QObject *popup = scene.object(tip);
        EXPECT_TRUE(QTest::qWaitFor([popup] { return popup->property("opened").toBool(); })) << tip;
        const auto *card = popup->property("background").value<QQuickItem *>();
        return QRectF(card->mapToScene(QPointF(0, 0)), card->size());
    };
    const auto sceneRect = [&](const char *name) {
        const QQuickItem *item = scene.item(name);
        return QRectF(item->mapToScene(QPointF(0, 0)), item->size());
    };
    const QRectF tip = placed("tip");
    EXPECT_FALSE(tip.intersects(sceneRect("above"))) << tip.top();
    // The column starts at 100 and the row above it takes 40, so the row spans 140 to 180 and the
    // card has to start at 180 or lower.
    EXPECT_GE(tip.top(), sceneRect("row").bottom());
    const QRectF lastTip = placed("lastTip");
    // The last row spans 260 to 300, the full rest of the window, so no room is left below it. The
    // card has to end at 260 or higher, and must not leave the window at the top instead.
    EXPECT_LE(lastTip.bottom(), sceneRect("lastRow").top());
    EXPECT_GE(lastTip.top(), 0);
}

TEST(MainButtonStyle, DisabledButtonShowsTheTrackNoShadowAndNeverBrightens)
{
    QmlScene scene(R"(
        MainButtonStyle { objectName: "button"; text: "Scan"; enabled: false }
    )");
    QQuickItem *button = scene.item("button");
    // The pointer really goes over the button, so that the zero hoverAmount below shows a disabled
    // button ignoring it.
    scene.hover(button);
    EXPECT_TRUE(sameColour(colour(button->property("fill")), colour(scene.evaluate("Glass.track"))));
    EXPECT_TRUE(sameColour(colour(button->property("ink")), QColor(0x98, 0xA1, 0xB2)));
    EXPECT_FALSE(scene.property("shadow", "shown").toBool());
    EXPECT_DOUBLE_EQ(button->property("hoverAmount").toDouble(), 0);
}

TEST(MainButtonStyle, HoverBrightensFillAndInkOfAnEnabledButton)
{
    QmlScene scene(R"(
        MainButtonStyle { objectName: "button"; text: "Scan" }
    )");
    QQuickItem *button = scene.item("button");
    EXPECT_TRUE(scene.property("shadow", "shown").toBool());
    EXPECT_TRUE(sameColour(colour(button->property("fill")), colour(scene.evaluate("Glass.blue"))));
    scene.hover(button);
    // The fill is compared only once hoverAmount has reached 1, since before that it may still be
    // on its way to the brighter colour.
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->property("hoverAmount").toDouble() == 1; }));
    const QColor blue = colour(scene.evaluate("Glass.blue"));
    // Adds 0.08 to a channel and stops at 1: 0.50 becomes 0.58, while 0.95 becomes 1 and not 1.03,
    // which would be out of range for fromRgbF.
    const auto brighter = [](float channel) { return std::min(channel + 0.08F, 1.0F); };
    const QColor brighterBlue =
        QColor::fromRgbF(brighter(blue.redF()), brighter(blue.greenF()), brighter(blue.blueF()));
    EXPECT_TRUE(sameColour(colour(button->property("fill")), brighterBlue));
}

TEST(MainButtonStyle, PressShrinksTo96PercentAndSpringsBack)
{
    QmlScene scene(R"(
        MainButtonStyle { objectName: "button"; text: "Scan" }
    )");
    QQuickItem *button = scene.item("button");
    // Setting down by hand holds the button pressed for as long as the wait takes, with no mouse
    // event that could end it.
    button->setProperty("down", true);
    // The shrunken size is met within a tolerance, but the way back waits for exactly 1, so the
    // animation has to land on its target and not merely close to it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return qAbs(button->scale() - 0.96) < 0.001; }));
    button->setProperty("down", false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->scale() == 1; }));
}

// The glass main button and the card-page button alike.
TEST(ReduceMotion, PressedButtonsKeepTheirSize)
{
    // Stays in scope for the whole test, so both scenes are built and pressed while it exists.
    const test::ReducedMotion reduced;
    for (const char *button : {"MainButtonStyle", "VarnelActionButtonStyle"}) {
        QmlScene scene(QByteArray(button) + R"( { objectName: "button"; text: "Scan" })");
        QQuickItem *pressed = scene.item("button");
        pressed->setProperty("down", true);
        EXPECT_EQ(pressed->scale(), 1) << button;
    }
}

TEST(MainButtonStyle, IsAsWideAsItsLabelPlusPaddingOrTheOfferedWidth)
{
    QmlScene scene(R"(
        Column {
            width: 600
            MainButtonStyle { objectName: "fitted"; text: "Review 12 items" }
            RowLayout { width: 600; MainButtonStyle { objectName: "full"; text: "Move to Trash"; fullWidth: true } }
        }
    )");
    QQuickItem *fitted = scene.item("fitted");
    const QQuickItem *label = fitted->property("contentItem").value<QQuickItem *>();
    // The 56 is the padding of both sides together: a label 120 wide makes a button 176 wide.
    EXPECT_DOUBLE_EQ(fitted->width(), label->implicitWidth() + 56);
    EXPECT_GE(fitted->height(), 50);
    // With fullWidth the button takes the 600 its layout offers, however short its label is.
    EXPECT_DOUBLE_EQ(scene.item("full")->width(), 600);
    EXPECT_GE(scene.item("full")->height(), 50);
}

TEST(MainButtonStyle, DefaultButtonAnswersReturnOnlyWhileEnabledAndShown)
{
    QmlScene scene(R"(
        Item {
            property int clicks: 0
            MainButtonStyle { objectName: "button"; text: "Scan"; isDefault: true; onClicked: parent.clicks++ }
        }
    )");
    QQuickItem *button = scene.item("button");
    // Qt has separate codes for the main Return key and the keypad's Enter, and each has to click
    // once.
    QTest::keyClick(scene.window(), Qt::Key_Return);
    QTest::keyClick(scene.window(), Qt::Key_Enter);
    EXPECT_EQ(scene.evaluate("clicks").toInt(), 2);
    button->setEnabled(false);
    QTest::keyClick(scene.window(), Qt::Key_Return);
    // Enabled again before the scene is hidden, so that only the missing visibility can keep the
    // next Return from clicking. Hiding the root hides the button too, as items inherit it from
    // their parent.
    button->setEnabled(true);
    scene.root()->setVisible(false);
    QTest::keyClick(scene.window(), Qt::Key_Return);
    // Still the 2 from before: neither the disabled nor the hidden button has added a click.
    EXPECT_EQ(scene.evaluate("clicks").toInt(), 2);
}

TEST(QuietButtonStyle, ClearButtonLightsItsInkWhileHoveredFilledOneKeepsIt)
{
    QmlScene scene(R"(
        Row {
            QuietButtonStyle { objectName: "clear"; text: "Put back"; symbol: "arrow.uturn.backward" }
            QuietButtonStyle { objectName: "filled"; text: "Sort"; fill: Glass.thumb; ink: Glass.amber }
        }
    )");
    QQuickItem *clear = scene.item("clear");
    QQuickItem *filled = scene.item("filled");
    EXPECT_TRUE(sameColour(colour(clear->property("shownInk")), colour(scene.evaluate("Glass.muted"))));
    EXPECT_GE(clear->height(), 36);
    scene.hover(clear);
    EXPECT_TRUE(sameColour(colour(clear->property("shownInk")), colour(scene.evaluate("Glass.text"))));
    // Moving the pointer here also takes it off the clear button, whose ink has to fall back to
    // muted.
    scene.hover(filled);
    EXPECT_TRUE(sameColour(colour(filled->property("shownInk")), colour(scene.evaluate("Glass.amber"))));
    EXPECT_TRUE(sameColour(colour(clear->property("shownInk")), colour(scene.evaluate("Glass.muted"))));
}

TEST(QuietButtonStyle, PressedButtonIsDimmed)
{
    QmlScene scene(R"(
        QuietButtonStyle { objectName: "button"; text: "Sort"; down: true }
    )");
    EXPECT_DOUBLE_EQ(scene.item("button")->opacity(), 0.7);
}

// A fresh switch for each test, turned off, with pointers to its parts. Members are initialised in
// the order they are declared, and each is looked up through an earlier one: the scene has to come
// first, then the control, and the track before the knob.
class GlassSwitch : public ::testing::Test
{
protected:
    QmlScene scene{QByteArray(R"(
        GlassSwitchStyle { objectName: "switch"; text: "User caches" }
    )")};
    QQuickItem *control = scene.item("switch");
    QQuickItem *track = control->property("indicator").value<QQuickItem *>();
    QQuickItem *label = control->property("contentItem").value<QQuickItem *>();
    // The knob is found by its position as the track's second child. Another child put before it
    // in the indicator would make the tests watch the wrong item.
    QQuickItem *knob = track->childItems().at(1);
};

TEST_F(GlassSwitch, ClickOnLabelOrCapsuleFlips)
{
    // The first click turns the switch on and the second turns it off again, so each place is seen
    // to flip it.
    scene.click(label);
    EXPECT_TRUE(control->property("checked").toBool());
    scene.click(track);
    EXPECT_FALSE(control->property("checked").toBool());
}

TEST_F(GlassSwitch, TurningOnSlidesTheKnobAndTurnsTheTrackBlue)
{
    EXPECT_EQ(track->width(), 48);
    EXPECT_EQ(track->height(), 28);
    EXPECT_DOUBLE_EQ(knob->x(), 3);
    EXPECT_TRUE(sameColour(colour(track->property("color")), QColor(0x39, 0x41, 0x4E)));
    // There has to be a gap of at least 8 between text and track: a label at 0 that is 80 wide
    // puts the track at 88 or further right.
    EXPECT_GE(track->x(), label->x() + label->implicitWidth() + 8);
    // The knob has to be caught on its way. One that jumped from 3 straight to 23 would never be
    // seen between 6 and 20, and the first wait would time out.
    scene.click(track);
    // Half way the knob is between its ends.
    ASSERT_TRUE(QTest::qWaitFor([&] { return knob->x() > 6 && knob->x() < 20; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return qAbs(knob->x() - 23) < 0.05; }));
    EXPECT_TRUE(sameColour(colour(track->property("color")), colour(scene.evaluate("Glass.blue"))));
}

TEST_F(GlassSwitch, AssistiveTechnologiesSeeACheckableSwitchWithItsLabel)
{
    // The same interface is read before and after the click, so the state it reports has to follow
    // the control.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("User caches"));
    EXPECT_TRUE(accessible->state().checkable);
    EXPECT_FALSE(accessible->state().checked);
    scene.click(label);
    EXPECT_TRUE(accessible->state().checked);
}

TEST(GlassSwitchStyle, KnobJumpsUnderReduceMotion)
{
    const test::ReducedMotion reduced;
    QmlScene scene(R"(
        GlassSwitchStyle { objectName: "switch"; text: "User caches" }
    )");
    QQuickItem *control = scene.item("switch");
    QQuickItem *knob = control->property("indicator").value<QQuickItem *>()->childItems().at(1);
    control->setProperty("checked", true);
    // There is no wait here: the knob has to be at its far end as soon as checked is set.
    EXPECT_DOUBLE_EQ(knob->x(), 23);
}

// A text from data or our own with "&" is given escaped: every button shows and names it as it is, and
// no Alt shortcut comes of it.
TEST(Buttons, ShowAmpersandsAsTheyAreAndMakeNoAltShortcutOfThem)
{
    for (const char *type : {"MainButtonStyle", "QuietButtonStyle", "VarnelActionButtonStyle", "PillButton",
                             "GlassSwitchStyle"}) {
        // Escaping turns the text into "R&&D && Co". The control has to fold each pair back into
        // one ampersand, both in what it draws and in its accessible name.
        QmlScene scene(QByteArray(type) +
                       R"( { objectName: "button"; text: Mnemonics.escaped("R&D & Co") })");
        QQuickItem *button = scene.item("button");
        EXPECT_TRUE(test::drawnTexts(button).contains("R&D & Co"))
            << type << test::drawnTexts(button).join('|').toStdString();
        EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), "R&D & Co") << type;
        // Shortcuts are matched only in the active window, so without this the key press below
        // would prove nothing.
        scene.window()->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(scene.window()));
        // The button is known here only as a QQuickItem, which has no clicked signal, so the
        // signal is looked up by its name at run time.
        QSignalSpy clicks(button, SIGNAL(clicked()));
        // Unescaped, "R&D" would make D the mnemonic, so Alt+D is the key that would click the
        // button.
        QTest::keyClick(scene.window(), Qt::Key_D, Qt::AltModifier);
        EXPECT_EQ(clicks.count(), 0) << type;
    }
}

// A title and what has to become of it at a width of 520.
struct TitleCase
{
    const char *name;
    const char *text;
    // Whether the title is shown smaller than its full 44 pixels.
    bool shrinks;
    // Whether text is still cut off after shrinking, which is why the case that sets this sets
    // shrinks as well.
    bool truncates;
};

// GoogleTest finds this function by argument lookup, so it has to stay in the namespace of
// TitleCase. Failures then show the case's name and not its raw bytes.
void PrintTo(const TitleCase &given, std::ostream *out)
{
    *out << given.name;
}

class GlassTitleLength : public ::testing::TestWithParam<TitleCase>
{
};

TEST_P(GlassTitleLength, FitsTwoLinesShrinkingTo70PercentBeforeCutting)
{
    const TitleCase &given = GetParam();
    // The text is pasted between the quotes of a QML string, so a case must not contain a double
    // quote or a backslash.
    QmlScene scene(QByteArray(R"(GlassTitle { objectName: "title"; width: 520; text: ")") + given.text +
                   "\" }");
    QQuickItem *title = scene.item("title");
    const double size = title->property("shownPixelSize").toDouble();
    if (given.shrinks) {
        EXPECT_LT(size, 44);
        // Seventy percent of 44 is 30.8; the bound of 30 leaves room for rounding down to a whole
        // pixel.
        EXPECT_GE(size, 30);
    } else {
        EXPECT_EQ(size, 44);
    }
    EXPECT_EQ(title->property("isTruncating").toBool(), given.truncates);
    // Never more than two lines of the size shown.
    EXPECT_LE(title->implicitHeight(), 2 * size * 1.3);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(title);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Heading);
    // The accessible name is the full text, even where the title on screen is cut.
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(given.text));
}

// The last argument makes each case's name part of its test's name, so names have to be unique and
// consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlassTitleLength,
    ::testing::Values(TitleCase{"Short", "Junk", false, false},
                      TitleCase{"TwoLinesAtFullSize", "12.4 GB of old files are waiting", false, false},
                      TitleCase{"Shrinks",
                                "Old downloads, installers and archives you have not opened in months", true,
                                false},
                      TitleCase{"Truncates",
                                "Old downloads, installers, archives, disk images, movies and documents you "
                                "have not opened for a very long time, all in one place for you",
                                true, true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace tovrel
