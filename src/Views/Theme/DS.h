#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// The colours of the card pages.
class DSColors : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QColor brandPrimary MEMBER brandPrimary CONSTANT)
    Q_PROPERTY(QColor brandSecondary MEMBER brandSecondary CONSTANT)
    Q_PROPERTY(QColor compressed MEMBER compressed CONSTANT)
    Q_PROPERTY(QColor healthy MEMBER healthy CONSTANT)
    Q_PROPERTY(QColor advisory MEMBER advisory CONSTANT)
    Q_PROPERTY(QColor warning MEMBER warning CONSTANT)
    Q_PROPERTY(QColor critical MEMBER critical CONSTANT)
    Q_PROPERTY(QColor canvasBackground MEMBER canvasBackground CONSTANT)
    Q_PROPERTY(QColor cardSurface MEMBER cardSurface CONSTANT)
    Q_PROPERTY(QColor cardInset MEMBER cardInset CONSTANT)
    Q_PROPERTY(QColor buttonSecondaryFill MEMBER buttonSecondaryFill CONSTANT)
    Q_PROPERTY(QColor onAccent MEMBER onAccent CONSTANT)
    Q_PROPERTY(QColor borderSubtle MEMBER borderSubtle CONSTANT)
    Q_PROPERTY(QColor borderHover MEMBER borderHover CONSTANT)
    Q_PROPERTY(QColor cardShadow MEMBER cardShadow CONSTANT)

public:
    explicit DSColors(QObject *parent = nullptr);

    const QColor brandPrimary;
    const QColor brandSecondary;
    const QColor compressed;
    const QColor healthy;
    const QColor advisory;
    const QColor warning;
    const QColor critical;
    const QColor canvasBackground;
    const QColor cardSurface;
    const QColor cardInset;
    const QColor buttonSecondaryFill;
    const QColor onAccent;
    const QColor borderSubtle;
    const QColor borderHover;
    const QColor cardShadow;

    // The token named like a HealthSeverity raw value (0 healthy … 3 critical).
    Q_INVOKABLE QColor forSeverity(int severityRawValue) const;
    // The colour of a badge tone: the severity tokens, the secondary label colour, the brand colour.
    Q_INVOKABLE QColor forTone(int tone) const;
};

// The fonts of the card pages.
class DSFonts : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QFont pageTitle READ pageTitle CONSTANT)

public:
    using QObject::QObject;

    static QFont pageTitle();
    // Figures that keep their width as they change: the text family's digits are tabular.
    Q_INVOKABLE static QFont metric(qreal size, int weight);
};

// The design tokens of the card pages: DS.colors, DS.fonts, DS.rgb(0xRRGGBB).
class DS : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(tovrel::DSColors *colors READ colors CONSTANT)
    Q_PROPERTY(tovrel::DSFonts *fonts READ fonts CONSTANT)

public:
    explicit DS(QObject *parent = nullptr);

    DSColors *colors() const { return m_colors; }
    DSFonts *fonts() const { return m_fonts; }

    // An opaque colour from a 24-bit 0xRRGGBB value.
    Q_INVOKABLE static QColor rgb(quint32 value);
    // The same colour at `opacity` times its opacity.
    Q_INVOKABLE static QColor withOpacity(const QColor &color, qreal opacity);
    // From `from` (amount 0) to `to` (amount 1), channel by channel: a colour that follows a moving
    // number. Amounts beyond 0…1, as a spring overshoots, are held at the ends.
    Q_INVOKABLE static QColor mixed(const QColor &from, const QColor &to, qreal amount);

private:
    DSColors *m_colors;
    DSFonts *m_fonts;
};

} // namespace tovrel
