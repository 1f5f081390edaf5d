/*
 * Builds usage bars and sparklines in QML and checks which segments get a place, how the legend is
 * laid out and when a placeholder stands in for the line. Labels are found by walking the item
 * tree, since the legend nests them. In the usage bar, child 0 is the drawn bar and child 1 the
 * legend, and the tests depend on that order.
 */
#include "support/Views/QmlScene.h"

#include <QFont>
#include <QQuickItem>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>

namespace tovrel {
namespace {

using test::QmlScene;

// The texts shown below an item, in the order of the item tree.
QStringList textsBelow(const QQuickItem *item)
{
    QStringList texts;
    for (const QQuickItem *child : item->childItems()) {
        // The class is matched by name because QQuickText is a private Qt type. isVisible() is
        // also false below a hidden ancestor, so going into hidden items adds nothing.
        if (child->isVisible() && child->inherits("QQuickText")) {
            texts << child->property("text").toString();
        }
        texts << textsBelow(child);
    }
    return texts;
}

TEST(SegmentedUsageBar, DrawsLargeEnoughSegmentsAndListsEveryOneWithTheCaptionAtTheEnd)
{
    QmlScene scene(R"(
        SegmentedUsageBar {
            objectName: "bar"
            width: 500
            total: 16e9
            trailingCaption: "16 GB"
            segments: [UsageCharts.segment("App", 6e9, DS.colors.brandPrimary),
                       UsageCharts.segment("Wired", 3e7, DS.colors.brandSecondary),
                       UsageCharts.segment("Compressed", 2e9, DS.colors.compressed)]
        }
    )");
    QQuickItem *bar = scene.item("bar");
    // "Wired" has 3e7 of 16e9, which is 0.1875 % or about 0.94 pixels of the 500, so it gets no
    // segment. The legend still names it.
    EXPECT_EQ(scene.evaluate("placedSegments.length").toInt(), 2);
    EXPECT_EQ(textsBelow(bar), (QStringList{"App", "Wired", "Compressed", "16 GB"}));
    const QQuickItem *legend = bar->childItems().at(1);
    const QQuickItem *caption = legend->childItems().last();
    // Maps the caption's right edge into the bar, where it has to meet the full width of 500.
    EXPECT_DOUBLE_EQ(caption->mapToItem(bar, QPointF(caption->width(), 0)).x(), 500);
    EXPECT_EQ(bar->childItems().at(0)->height(), 8);
}

// In a narrow card the legend wraps onto a second row in the same font; no label is cut short and the
// bar keeps the card's width.
TEST(SegmentedUsageBar, ALegendTooLongForItsCardWrapsInside)
{
    QmlScene scene(R"(
        ColumnLayout {
            objectName: "card"
            width: 260
            SegmentedUsageBar {
                objectName: "bar"
                Layout.fillWidth: true
                total: 16e9
                trailingCaption: "16 GB"
                segments: [UsageCharts.segment("App Memory 6 GB", 6e9, DS.colors.brandPrimary),
                           UsageCharts.segment("Wired Memory 3 GB", 3e9, DS.colors.brandSecondary),
                           UsageCharts.segment("Compressed 2 GB", 2e9, DS.colors.compressed)]
            }
        }
    )");
    // The layout hands out widths and the legend wraps in later passes, so sizes are read only
    // once the scene has settled.
    scene.settle();
    QQuickItem *bar = scene.item("bar");
    EXPECT_EQ(bar->width(), 260);
    EXPECT_EQ(scene.item("card")->implicitWidth(), bar->implicitWidth());
    // An implicit width above 260 would make the bar ask for more room than the card has.
    EXPECT_LE(bar->implicitWidth(), 260);
    EXPECT_EQ(bar->childItems().at(0)->width(), 260);
    // Holds the y positions of the labels. Labels on one row share a y, so the size of the set
    // tells how many rows there are.
    QSet<qreal> rows;
    // The lambda has to call itself, which it can do by name through a std::function captured by
    // reference.
    const std::function<void(const QQuickItem *)> check = [&](const QQuickItem *item) {
        for (const QQuickItem *child : item->childItems()) {
            if (child->isVisible() && child->inherits("QQuickText")) {
                const std::string text = child->property("text").toString().toStdString();
                // Half a pixel of slack lets fractional text widths pass.
                EXPECT_LE(child->mapToItem(bar, QPointF(child->width(), 0)).x(), 260.5) << text;
                EXPECT_FALSE(child->property("truncated").toBool()) << text;
                EXPECT_EQ(child->property("font").value<QFont>().pixelSize(), 11) << text;
                rows << child->mapToItem(bar, QPointF(0, 0)).y();
            }
            check(child);
        }
    };
    QQuickItem *legend = scene.item("legend");
    check(legend);
    EXPECT_GT(rows.size(), 1);
    // The card grows by the rows it holds.
    EXPECT_GE(legend->height(), 2 * 11);
    // The height is made of the drawn bar, a gap of 9 and the legend as wrapped, so a legend with
    // more rows makes the bar taller.
    EXPECT_DOUBLE_EQ(bar->implicitHeight(), bar->childItems().at(0)->height() + 9 + legend->height());
}

// A line needs two points, so [35] leaves the placeholder visible and [35, 60] hides it. The
// placeholder is child 0 in both views.
TEST(SparklineView, ShowsThePlaceholderUntilThereAreTwoValues)
{
    QmlScene scene(R"(
        Column {
            SparklineView { objectName: "one"; width: 120; height: 40; values: [35] }
            SparklineView { objectName: "two"; width: 120; height: 40; values: [35, 60] }
        }
    )");
    const auto drawsLine = [&](const char *name) { return scene.property(name, "hasLine").toBool(); };
    EXPECT_FALSE(drawsLine("one"));
    EXPECT_TRUE(scene.item("one")->childItems().at(0)->isVisible());
    EXPECT_TRUE(drawsLine("two"));
    EXPECT_FALSE(scene.item("two")->childItems().at(0)->isVisible());
    // Bindings that fail on the short list would show up as QML warnings even where the picture
    // looks right.
    EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
}

} // namespace
} // namespace tovrel
