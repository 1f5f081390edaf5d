/*
 * Builds the card pages' colours and fonts and does the colour arithmetic behind them. DS creates
 * one DSColors and one DSFonts, and DSColors fills its tokens through DS's static helpers, so it
 * needs no finished DS. Severities become colours by way of BadgeTone's tones.
 */
#include "Views/Theme/DS.h"

#include "Views/Theme/BadgeTone.h"
#include "Views/Theme/SystemStyle.h"

#include <algorithm>

namespace tovrel {

// Members are initialised in the order of their declaration, so brandPrimary must stay declared
// before borderHover, which reads it.
DSColors::DSColors(QObject *parent)
    : QObject(parent), brandPrimary(DS::rgb(0x6AA9FF)), brandSecondary(DS::rgb(0x5CE1FF)),
      compressed(DS::rgb(0xA78BFF)), healthy(DS::rgb(0x47E266)), advisory(DS::rgb(0xFFB868)),
      warning(DS::rgb(0xFFB868)), critical(DS::rgb(0xFF8A7A)), canvasBackground(DS::rgb(0x12151B)),
      cardSurface(DS::rgb(0x1D222B)), cardInset(DS::rgb(0x262D39)), buttonSecondaryFill(DS::rgb(0x2A313D)),
      onAccent(DS::rgb(0x00152F)), borderSubtle(DS::withOpacity(SystemStyle::primaryLabel(), 0.105)),
      borderHover(DS::withOpacity(brandPrimary, 0.52)), cardShadow(QColor::fromRgbF(0, 0, 0, 0.055F))
{}

QColor DSColors::forSeverity(int severityRawValue) const
{
    // A number that is no severity becomes Neutral and so gets the secondary label colour.
    return forTone(BadgeTone::fromSeverity(severityRawValue));
}

QColor DSColors::forTone(int tone) const
{
    switch (tone) {
    case BadgeTone::Healthy:
        return healthy;
    case BadgeTone::Advisory:
        return advisory;
    case BadgeTone::Warning:
        return warning;
    case BadgeTone::Critical:
        return critical;
    case BadgeTone::Accent:
        return brandPrimary;
    // Neutral and unknown numbers end here.
    default:
        return SystemStyle::secondaryLabel();
    }
}

QFont DSFonts::pageTitle()
{
    return SystemStyle::font(30, QFont::DemiBold);
}

QFont DSFonts::metric(qreal size, int weight)
{
    return SystemStyle::font(size, weight);
}

// Both objects take this one as parent, which deletes them with it.
DS::DS(QObject *parent) : QObject(parent), m_colors(new DSColors(this)), m_fonts(new DSFonts(this)) {}

QColor DS::rgb(quint32 value)
{
    // Drops bits above the lower 24 and sets full alpha: 0x6AA9FF becomes 0xFF6AA9FF.
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000U | (value & 0xFFFFFFU)));
}

QColor DS::withOpacity(const QColor &color, qreal opacity)
{
    QColor result = color;
    // Scales the alpha already there: 0.5 at opacity 0.5 gives 0.25.
    result.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return result;
}

QColor DS::mixed(const QColor &from, const QColor &to, qreal amount)
{
    const auto share = static_cast<float>(std::clamp(amount, 0.0, 1.0));
    // A channel going from 0.2 to 0.6 at share 0.25 gives 0.3. Alpha is mixed the same way.
    const auto channel = [share](float start, float end) { return start + (end - start) * share; };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                            channel(from.blueF(), to.blueF()), channel(from.alphaF(), to.alphaF()));
}

} // namespace tovrel
