#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// The response and damping fraction of a spring, as the Spring animation takes them.
struct SpringShape
{
    Q_GADGET
    QML_VALUE_TYPE(springShape)
    Q_PROPERTY(qreal response MEMBER response CONSTANT)
    Q_PROPERTY(qreal dampingFraction MEMBER dampingFraction CONSTANT)

public:
    qreal response = 0;
    qreal dampingFraction = 0;
};

// The glass theme of the workspace, onboarding and settings screens.
class Glass : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor ground MEMBER ground CONSTANT)
    Q_PROPERTY(QColor glow MEMBER glow CONSTANT)
    Q_PROPERTY(QColor text MEMBER text CONSTANT)
    Q_PROPERTY(QColor muted MEMBER muted CONSTANT)
    Q_PROPERTY(QColor blue MEMBER blue CONSTANT)
    Q_PROPERTY(QColor onBlue MEMBER onBlue CONSTANT)
    Q_PROPERTY(QColor amber MEMBER amber CONSTANT)
    Q_PROPERTY(QColor onAmber MEMBER onAmber CONSTANT)
    Q_PROPERTY(QColor violet MEMBER violet CONSTANT)
    Q_PROPERTY(QColor panel MEMBER panel CONSTANT)
    Q_PROPERTY(QColor track MEMBER track CONSTANT)
    Q_PROPERTY(QColor selected MEMBER selected CONSTANT)
    Q_PROPERTY(QColor picked MEMBER picked CONSTANT)
    Q_PROPERTY(QColor thumb MEMBER thumb CONSTANT)
    Q_PROPERTY(QFont title READ title CONSTANT)
    Q_PROPERTY(QFont body READ body CONSTANT)
    Q_PROPERTY(tovrel::SpringShape move READ move CONSTANT)

public:
    explicit Glass(QObject *parent = nullptr);

    const QColor ground;
    const QColor glow;
    const QColor text;
    const QColor muted;
    const QColor blue;
    const QColor onBlue;
    const QColor amber;
    const QColor onAmber;
    const QColor violet;
    const QColor panel;
    const QColor track;
    const QColor selected;
    const QColor picked;
    const QColor thumb;

    static QFont title();
    static QFont body();
    // The standard spring of navigation, toasts, selections and the main button's press.
    static SpringShape move() { return {0.5, 0.86}; }

    // A colour with `amount` added to each channel, as hovering brightens a button.
    Q_INVOKABLE static QColor brightened(const QColor &color, qreal amount);
};

} // namespace tovrel
