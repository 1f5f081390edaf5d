#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// The desktop's own text styles and label colours, which the screens call "system": the text family
// at a size and weight, and labels in white at two strengths on the dark ground.
class SystemStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor primaryLabel READ primaryLabel CONSTANT)
    Q_PROPERTY(QColor secondaryLabel READ secondaryLabel CONSTANT)
    Q_PROPERTY(QColor green READ green CONSTANT)
    Q_PROPERTY(int captionSize MEMBER captionSize CONSTANT)
    Q_PROPERTY(int calloutSize MEMBER calloutSize CONSTANT)

public:
    static constexpr int captionSize = 10;
    static constexpr int calloutSize = 12;

    using QObject::QObject;

    static QColor primaryLabel() { return QColor::fromRgbF(1, 1, 1, 0.85F); }
    static QColor secondaryLabel() { return QColor::fromRgbF(1, 1, 1, 0.55F); }
    static QColor green() { return QColor(0x30, 0xD1, 0x58); }

    // `weight` is a QFont::Weight (Font.Medium, Font.DemiBold, … in QML).
    Q_INVOKABLE static QFont font(qreal size, int weight);
    Q_INVOKABLE static QFont monospaced(qreal size, int weight);
};

} // namespace tovrel
