/*
 * Checks that the font families the theme names resolve to installed fonts, and that the text
 * family is the application's default and draws its digits equally wide.
 */
#include "Views/Theme/FontFamilies.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

TEST(FontFamilies, EveryFamilyIsInstalledAndChosen)
{
    for (const QString &family :
         {FontFamilies::text(), FontFamilies::monospaced(), FontFamilies::symbols()}) {
        QFont font(family);
        font.setPixelSize(16);
        // QFontInfo reports the font chosen after matching, so a missing family shows up here as
        // the name of its substitute.
        EXPECT_EQ(QFontInfo(font).family(), family);
    }
}

TEST(FontFamilies, TextFamilyDigitsShareOneAdvanceAtEveryWeightInUse)
{
    for (const QFont::Weight weight : {QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold}) {
        QFont font(FontFamilies::text());
        font.setPixelSize(44);
        font.setWeight(weight);
        const QFontMetricsF metrics(font);
        // The zero is the yardstick, so a single odd digit at a single weight fails by itself.
        const qreal zero = metrics.horizontalAdvance(QLatin1Char('0'));
        for (char digit = '1'; digit <= '9'; ++digit) {
            EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QLatin1Char(digit)), zero)
                << "digit " << digit << " at weight " << weight;
        }
    }
}

TEST(FontFamilies, TextFamilyIsTheApplicationFont)
{
    EXPECT_EQ(QFontInfo(QFont()).family(), FontFamilies::text());
}

} // namespace
} // namespace tovrel
