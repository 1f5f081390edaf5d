/*
 * Sets up a palette of fixed opaque colours, gives a title and a body font, and lightens colours
 * on request. The colours come from DS and the fonts from SystemStyle.
 */
#include "Views/Theme/Glass.h"

#include "Views/Theme/DS.h"
#include "Views/Theme/SystemStyle.h"

#include <algorithm>

namespace tovrel {

Glass::Glass(QObject *parent)
    : QObject(parent), ground(DS::rgb(0x12151B)), glow(DS::rgb(0x1D2440)), text(DS::rgb(0xF2F5FA)),
      muted(DS::rgb(0xAEB8CA)), blue(DS::rgb(0x3E90FF)), onBlue(DS::rgb(0x00152F)), amber(DS::rgb(0xFFB868)),
      onAmber(DS::rgb(0x2B1700)), violet(DS::rgb(0x8B6CFF)), panel(DS::rgb(0x1D222B)),
      track(DS::rgb(0x2A313D)), selected(DS::rgb(0x202B40)), picked(DS::rgb(0x1C2E49)),
      thumb(DS::rgb(0x33415F))
{}

QFont Glass::title()
{
    return SystemStyle::font(44, QFont::Bold);
}

QFont Glass::body()
{
    return SystemStyle::font(16, QFont::Normal);
}

QColor Glass::brightened(const QColor &color, qreal amount)
{
    // Adds the same step to red, green and blue and stops at full: 0.5 plus 0.2 gives 0.7, while
    // 0.9 plus 0.2 gives 1.0. Alpha is passed on unchanged.
    const auto channel = [amount](float value) { return std::min(value + static_cast<float>(amount), 1.0F); };
    return QColor::fromRgbF(channel(color.redF()), channel(color.greenF()), channel(color.blueF()),
                            color.alphaF());
}

} // namespace tovrel
