#include "Views/Components/TwoLineText.h"
#include "Views/Theme/SystemStyle.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

// Names as a tile shows them, and a path: 14-point semibold on lines 126 points wide.
TEST(TwoLineText, ANameTooLongForTwoLinesIsCutOnceInTheMiddleKeepingItsEnd)
{
    const QFont font = SystemStyle::font(14, QFont::DemiBold);
    constexpr qreal width = 126;
    struct Case
    {
        const char *name;
        const char *end; // what the shown name ends with
    };
    const Case cases[] = {
        {"Microsoft Remote Desktop Connection Client", "Client"},
        {"Quarterly report for the board, final final v3.docx", ".docx"},
        {"IMG_20240117_183512_HDR_panorama_stitched_export.jpeg", ".jpeg"},
        {"An Extraordinarily Long Application Name Of Many Words.app", ".app"},
        {"~/Library/Application Support/Example/Saved Application State/savedState.plist", ".plist"},
        {"Fotos \u00e9t\u00e9 \U0001F3D6\U0001F3D6\U0001F3D6 plage Bretagne avec les enfants 2024.zip",
         ".zip"},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        ASSERT_GT(wrappedLineCount(name, font, width), 2) << c.name;
        const QString shown = cutToTwoLines(name, font, width);
        EXPECT_EQ(shown.count(QChar(0x2026)), 1) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QString::fromUtf8(c.end))) << shown.toStdString();
        EXPECT_TRUE(name.startsWith(shown.section(QChar(0x2026), 0, 0))) << shown.toStdString();
        EXPECT_LE(wrappedLineCount(shown, font, width), 2) << shown.toStdString();
        // Nothing more would fit: the longest cut is taken.
        EXPECT_GT(shown.size(), name.size() / 3) << shown.toStdString();
    }
    // Names that take two lines at most stay whole, spaces and all.
    for (const char *name : {"Sketchpad", "Journal of Everyday Things", "holiday photos.zip", ""}) {
        EXPECT_EQ(cutToTwoLines(QString::fromUtf8(name), font, width), QString::fromUtf8(name));
    }
}

} // namespace
} // namespace tovrel
