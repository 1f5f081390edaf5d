/*
 * Pins the look and behaviour of cards, badges, buttons, the pointing hand and decorations: each
 * is built in a small QML scene, then hovered, clicked or pressed where that matters, and its
 * properties, colours and geometry are read back. The card tests share the scene text twoCards,
 * while the others bring their own QML. Expected colours come from DSColors, whose severity tokens
 * the last test checks without a scene. Some checks reach parts by child position, so reordering
 * the children of a component breaks them.
 */
#include "Views/Theme/BadgeTone.h"
#include "Views/Theme/DS.h"

#include "support/Views/QmlScene.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::colour;
using test::QmlScene;
using test::sameColour;

// The border is a grouped property, so it is read as an object first and its color by name after
// that. The card needs a descendant named "cardSurface".
QColor borderOf(const QQuickItem *card)
{
    const auto *surface = card->findChild<QQuickItem *>("cardSurface");
    return colour(surface->property("border").value<QObject *>()->property("color"));
}

// The cards differ in padding (18 and 16) and in the accent edge as well as in the action, which
// gives the geometry test its two cases. The counter taps on the root rises each time the second
// card's action is triggered.
const QByteArray twoCards = R"(
    import QtQuick.Templates as T
    Column {
        property int taps: 0
        spacing: 20
        width: 400
        CardSurface {
            objectName: "plain"
            width: 400
            padding: 18
            Text { objectName: "plainContent"; text: "Processor" }
        }
        InteractiveCardSurface {
            objectName: "tappable"
            width: 400
            padding: 16
            accentEdgeColor: DS.colors.critical
            action: T.Action { onTriggered: taps++ }
            Text { objectName: "tappableContent"; text: "Memory" }
        }
    }
)";

// Checks the hover state, the cursor and the drawn border separately, so that a card without an
// action cannot look clickable in just one of these ways.
TEST(CardSurface, CardWithoutActionKeepsItsLookWhileHovered)
{
    QmlScene scene(twoCards);
    QQuickItem *plain = scene.item("plain");
    scene.hover(plain);
    EXPECT_FALSE(plain->property("isHovered").toBool());
    EXPECT_DOUBLE_EQ(plain->property("hoverAmount").toDouble(), 0);
    EXPECT_NE(scene.window()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(sameColour(borderOf(plain), DSColors().borderSubtle));
    scene.click(plain);
    EXPECT_EQ(scene.evaluate("taps").toInt(), 0);
}

TEST(CardSurface, CardWithActionShowsTheHoverLookAndPointingHandAndRunsIt)
{
    QmlScene scene(twoCards);
    QQuickItem *tappable = scene.item("tappable");
    scene.hover(tappable);
    EXPECT_TRUE(tappable->property("isHovered").toBool());
    // isHovered changes at once but hoverAmount takes time to reach 1, so the border colour is
    // compared only after this wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tappable->property("hoverAmount").toDouble() == 1; }));
    EXPECT_EQ(scene.window()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(sameColour(borderOf(tappable), DSColors().borderHover));
    scene.click(tappable);
    EXPECT_EQ(scene.evaluate("taps").toInt(), 1);
    // From the keyboard too.
    tappable->forceActiveFocus();
    // Key events go to the item with the active focus, hence the forced focus before the key
    // press. The count goes from 1 after the click to 2.
    QTest::keyClick(scene.window(), Qt::Key_Space);
    EXPECT_EQ(scene.evaluate("taps").toInt(), 2);
}

TEST(CardSurface, HoverLookIsImmediateUnderReduceMotion)
{
    // Declared before the scene, so it is in place while the scene loads and is destroyed after
    // it.
    const test::ReducedMotion reduced;
    QmlScene scene(twoCards);
    QQuickItem *tappable = scene.item("tappable");
    scene.hover(tappable);
    // There is no wait here, unlike in the animated case: the full amount must be there as soon as
    // the hover has been delivered.
    EXPECT_DOUBLE_EQ(tappable->property("hoverAmount").toDouble(), 1);
}

TEST(CardSurface, AccentEdgeSitsEightFromTheEdgeAndPushesTheContentAlong)
{
    QmlScene scene(twoCards);
    const QQuickItem *plain = scene.item("plain");
    const QQuickItem *tappable = scene.item("tappable");
    const QQuickItem *accent = tappable->findChild<QQuickItem *>("accentEdge");
    ASSERT_NE(accent, nullptr);
    EXPECT_TRUE(accent->isVisible());
    EXPECT_DOUBLE_EQ(accent->x(), 8);
    EXPECT_DOUBLE_EQ(accent->width(), 3.5);
    EXPECT_DOUBLE_EQ(accent->y(), 12);
    // The edge keeps 12 free above and 12 below, which makes the 24.
    EXPECT_DOUBLE_EQ(accent->height(), tappable->height() - 24);
    // The plain card has the accent item too, only hidden, so it is the visibility that counts and
    // not whether the item exists.
    EXPECT_FALSE(plain->findChild<QQuickItem *>("accentEdge")->isVisible());

    // x() is relative to the direct parent, so the content's origin is mapped into the card across
    // whatever items lie between them.
    const auto contentX = [](const QQuickItem *card, const char *name) {
        return card->findChild<QQuickItem *>(name)->mapToItem(card, QPointF()).x();
    };
    EXPECT_DOUBLE_EQ(contentX(plain, "plainContent"), 18);
    // 8 + 3.5 + 16 = 27.5: the padding starts at the right side of the accent edge. The plain card
    // has just its padding of 18.
    EXPECT_DOUBLE_EQ(contentX(tappable, "tappableContent"), 8 + 3.5 + 16);
}

TEST(StatusBadge, DotWinsOverTheSymbolAndTheTextNeverWraps)
{
    // The column is only 40 wide, so a badge that gave in to its container would have to wrap its
    // text.
    QmlScene scene(R"qml(
        Column {
            width: 40
            StatusBadge { objectName: "both"; text: "Running now"; tone: BadgeTone.Healthy
                          systemImage: "checkmark"; showLeadingDot: true }
            StatusBadge { objectName: "symbol"; text: "Heat"; tone: BadgeTone.Critical; systemImage: "flame.fill" }
            StatusBadge { objectName: "bare"; text: "Loaded (Idle)"; tone: BadgeTone.Neutral }
        }
    )qml");
    // Names the visible parts of a badge. Its second child is the row, which holds dot, symbol and
    // text in this order even when some are hidden, so an index in kinds is also an index in the
    // row.
    const auto shown = [&](const char *badge) {
        QStringList parts;
        const QQuickItem *row = scene.item(badge)->childItems().at(1);
        const QStringList kinds{"dot", "symbol", "text"};
        for (int index = 0; index < 3; ++index) {
            if (row->childItems().at(index)->isVisible()) {
                parts << kinds[index];
            }
        }
        return parts;
    };
    // This badge asks for both a dot and a symbol, and the symbol has to give way.
    EXPECT_EQ(shown("both"), (QStringList{"dot", "text"}));
    EXPECT_EQ(shown("symbol"), (QStringList{"symbol", "text"}));
    EXPECT_EQ(shown("bare"), (QStringList{"text"}));

    const QQuickItem *text = scene.item("bare")->childItems().at(1)->childItems().at(2);
    EXPECT_EQ(text->property("lineCount").toInt(), 1);
    EXPECT_GT(scene.item("bare")->width(), 40);
    EXPECT_TRUE(
        sameColour(colour(scene.property("bare", "toneColor")), DSColors().forTone(BadgeTone::Neutral)));
}

// The badge with text alone gives the reference height. A symbol or dot that made its badge taller
// would leave badges side by side uneven.
TEST(StatusBadge, WithOrWithoutASymbolIsOneHeight)
{
    QmlScene scene(R"qml(
        Row {
            StatusBadge { objectName: "symbol"; text: "Heat"; tone: BadgeTone.Critical; systemImage: "flame.fill" }
            StatusBadge { objectName: "dot"; text: "Running"; tone: BadgeTone.Healthy; showLeadingDot: true }
            StatusBadge { objectName: "bare"; text: "Loaded (Idle)"; tone: BadgeTone.Neutral }
        }
    )qml");
    const qreal height = scene.item("bare")->height();
    EXPECT_EQ(scene.item("symbol")->height(), height);
    EXPECT_EQ(scene.item("dot")->height(), height);
}

TEST(VarnelActionButtonStyle, DisabledIsDimmedPressedDestructiveFillDropsAndPressShrinks)
{
    QmlScene scene(R"(
        Column {
            VarnelActionButtonStyle { objectName: "disabled"; text: "Quit"; enabled: false
                                      variant: VarnelActionButtonStyle.Secondary }
            VarnelActionButtonStyle { objectName: "destructive"; text: "Force Quit"
                                      variant: VarnelActionButtonStyle.Destructive }
        }
    )");
    EXPECT_DOUBLE_EQ(scene.item("disabled")->opacity(), 0.55);
    QQuickItem *destructive = scene.item("destructive");
    // Reads the background afresh on each call, because the colour is compared before and after
    // the press.
    const auto fill = [&] {
        return colour(destructive->property("background").value<QQuickItem *>()->property("color"));
    };
    EXPECT_TRUE(sameColour(fill(), DSColors().critical));
    // Setting down directly holds the pressed look without a mouse button. The fill is expected at
    // once, whereas the scale is waited for.
    destructive->setProperty("down", true);
    EXPECT_TRUE(sameColour(fill(), DS::withOpacity(DSColors().critical, 0.82)));
    // The tolerance of 1e-6 absorbs floating-point error; an exact comparison might never come
    // true.
    ASSERT_TRUE(QTest::qWaitFor([&] { return qAbs(destructive->scale() - 0.985) < 1e-6; }));
}

// The cursor item has to notice the hover and still let the tap through to the handler of the
// rectangle around it.
TEST(PointingHandCursor, ClicksReachTheViewBeneath)
{
    QmlScene scene(R"(
        Rectangle {
            objectName: "target"
            property int taps: 0
            width: 100; height: 60
            TapHandler { onTapped: parent.taps++ }
            PointingHandCursor {}
        }
    )");
    QQuickItem *target = scene.item("target");
    scene.hover(target);
    EXPECT_EQ(scene.window()->cursor().shape(), Qt::PointingHandCursor);
    scene.click(target);
    EXPECT_EQ(target->property("taps").toInt(), 1);
}

TEST(IconBadge, IsASquareOfItsSizeWithASymbolOfNearlyHalf)
{
    QmlScene scene(R"(
        IconBadge { objectName: "badge"; systemImage: "flame.fill"; color: DS.colors.critical
                    size: 30; cornerRadius: 8 }
    )");
    QQuickItem *badge = scene.item("badge");
    EXPECT_EQ(badge->width(), 30);
    EXPECT_EQ(badge->height(), 30);
    // 14 is a little less than half of the badge's 30, which would be 15.
    EXPECT_EQ(badge->childItems().at(1)->property("size").toInt(), 14);
}

// The row or tile around a decoration carries its meaning.
TEST(Decorations, AreHiddenFromAssistiveTechnologies)
{
    for (const char *decoration :
         {R"(IconBadge { systemImage: "flame.fill"; color: "red"; size: 30; cornerRadius: 8 })",
          R"(GlassFileIcon { path: "/home/ann/clip.mov" })", R"(Symbol { name: "folder" })",
          R"(SparklineView { values: [1, 2] })", R"(FileIconView { size: 84 })"}) {
        QmlScene scene(decoration);
        // The decoration is the root of its scene, so the expression reads the root's own attached
        // property. A decoration that is not ignored would be read out beside the text it
        // accompanies.
        EXPECT_TRUE(scene.evaluate("Accessible.ignored").toBool()) << decoration;
    }
}

// Severities run from 0, healthy, to 3, critical. 1 and 2 have tokens of their own that hold equal
// colours, so changing just one of them fails here.
TEST(DS, AdvisoryAndWarningShareAColourThroughTwoTokens)
{
    const DSColors colors;
    EXPECT_EQ(colors.forSeverity(1), colors.advisory);
    EXPECT_EQ(colors.forSeverity(2), colors.warning);
    EXPECT_EQ(colors.advisory, colors.warning);
    EXPECT_EQ(colors.forSeverity(0), colors.healthy);
    EXPECT_EQ(colors.forSeverity(3), colors.critical);
    // The number is split into one byte per channel: 0x6AA9FF gives 6A for red, A9 for green and
    // FF for blue.
    EXPECT_EQ(DS::rgb(0x6AA9FF), QColor(0x6A, 0xA9, 0xFF));
    // A tone can be had from the enum as well as from a plain number, and both ways are checked.
    EXPECT_EQ(BadgeTone::forSeverity(HealthSeverity::warning), BadgeTone::Warning);
    EXPECT_EQ(BadgeTone::fromSeverity(3), BadgeTone::Critical);
}

} // namespace
} // namespace tovrel
