/*
 * Checks the two halves of a drawn file icon: the symbol and colours picked from a path, and the
 * outlines of the sheet and its folded corner. The style cases compare whole `GlassFileIconStyle`
 * values. The outline tests use a sheet of 60 by 80 and compare the points segment by segment, so
 * the order and direction of drawing are part of what is fixed here.
 */
#include "Views/Components/DocumentOutline.h"
#include "Views/Components/GlassFileIconStyle.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

struct StyleCase
{
    const char *path;
    const char *symbol;
    quint32 top;
    quint32 bottom;
};

// GoogleTest finds this by argument-dependent lookup and prints the path for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const StyleCase &given, std::ostream *out)
{
    *out << given.path;
}

class GlassFileIconStyleOf : public ::testing::TestWithParam<StyleCase>
{
};

TEST_P(GlassFileIconStyleOf, FollowsTheLastExtensionInAnyCase)
{
    const StyleCase &given = GetParam();
    EXPECT_EQ(GlassFileIconStyle::forPath(QString::fromUtf8(given.path)),
              (GlassFileIconStyle{QString::fromUtf8(given.symbol), given.top, given.bottom}));
}

// `.MOV` and `.PDF` cover upper case, and `Backup.tar.gz` is judged by `gz` alone. A name without
// an extension and a `.jpg` share the plain document style.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlassFileIconStyleOf,
    ::testing::Values(StyleCase{"/home/ann/Movies/clip.MOV", "play.fill", 0x70AEFF, 0x2FC4EC},
                      StyleCase{"/home/ann/Backup.tar.gz", "archivebox.fill", 0xA88CFF, 0x4F6CF7},
                      StyleCase{"/home/ann/Downloads/setup.dmg", "opticaldisc.fill", 0x70AEFF, 0x7B5CF5},
                      StyleCase{"/home/ann/Music/song.m4a", "music.note", 0xC08CFF, 0x7B5CF5},
                      StyleCase{"/home/ann/Documents/Report.PDF", "text.alignleft", 0x6FD9FF, 0x4A78F5},
                      StyleCase{"/home/ann/notes", "doc.fill", 0x8FC8FF, 0x5B7CF7},
                      StyleCase{"/home/ann/Pictures/photo.jpg", "doc.fill", 0x8FC8FF, 0x5B7CF7}));

TEST(DocumentOutline, CutAndFoldMeetAlongTheSameDiagonal)
{
    const QRectF icon(0, 0, 60, 80);
    const Outline document = documentShape(icon);
    const Outline fold = foldShape(icon);
    // The cut runs from the first to the second corner of the sheet; the fold starts on it.
    ASSERT_GE(document.segments.size(), 2);
    // The cut takes 0.33 of the width: 0.33 * 60 = 19.8, so it runs from (40.2, 0) to (60, 19.8).
    EXPECT_EQ(document.segments[0].to, QPointF(60 - 19.8, 0));
    EXPECT_EQ(document.segments[1].to, QPointF(60, 19.8));
    EXPECT_EQ(fold.start, document.segments[0].to);
    ASSERT_FALSE(fold.segments.isEmpty());
    EXPECT_EQ(fold.segments[0].to, document.segments[1].to);
}

TEST(DocumentOutline, EachRoundedCornerStartsAndEndsItsRadiusFromTheCorner)
{
    const Outline document = documentShape(QRectF(0, 0, 60, 80));
    // The radius is 10.2. The right edge therefore stops at 80 - 10.2 = 69.8, and the arc ends at
    // 60 - 10.2 = 49.8 on the bottom edge.
    const qreal radius = 0.17 * 60;
    // Down the right edge, along the bottom, up the left edge, each turning one corner.
    const QList<Outline::Segment> expected{
        {{60, 80 - radius}}, {{60 - radius, 80}, radius}, {{radius, 80}}, {{0, 80 - radius}, radius},
        {{0, radius}},       {{radius, 0}, radius},
    };
    // The last arc ends at this same point, which closes the sheet. `mid(2)` skips the top edge
    // and the cut, checked in the test before.
    EXPECT_EQ(document.start, QPointF(radius, 0));
    EXPECT_EQ(document.segments.mid(2), expected);

    const Outline fold = foldShape(QRectF(0, 0, 60, 80));
    // 0.35 * 19.8 = 6.93, so the fold's line ends at x = 47.13 and its arc at y = 12.87. `mid(1)`
    // skips the diagonal.
    const qreal foldRadius = 0.35 * (0.33 * 60);
    EXPECT_EQ(fold.segments.mid(1), (QList<Outline::Segment>{{{40.2 + foldRadius, 19.8}},
                                                             {{40.2, 19.8 - foldRadius}, foldRadius}}));
}

TEST(DocumentOutline, SvgPathDrawsClockwiseArcsAndCloses)
{
    // A segment without a radius becomes a line (`L`), one with a radius an arc (`A`). The sweep
    // flag 1 draws the arc clockwise, as y grows downwards in SVG.
    const Outline square{{0, 0}, {{{10, 0}}, {{20, 10}, 10}}};
    EXPECT_EQ(square.svgPath(), QStringLiteral("M 0 0 L 10 0 A 10 10 0 0 1 20 10 Z"));
}

} // namespace
} // namespace tovrel
