/*
 * Builds text and monospaced fonts of a given size and weight through one helper; the two differ
 * only in the family.
 */
#include "Views/Theme/SystemStyle.h"

#include "Views/Theme/FontFamilies.h"

namespace tovrel {

namespace {

QFont fontOf(const QString &family, qreal size, int weight)
{
    QFont font(family);
    // Pixel sizes are whole numbers: 12.5 becomes 13.
    font.setPixelSize(qRound(size));
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

} // namespace

QFont SystemStyle::font(qreal size, int weight)
{
    return fontOf(FontFamilies::text(), size, weight);
}

QFont SystemStyle::monospaced(qreal size, int weight)
{
    return fontOf(FontFamilies::monospaced(), size, weight);
}

} // namespace tovrel
