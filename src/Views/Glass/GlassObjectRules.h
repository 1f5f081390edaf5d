#pragma once

#include <QMatrix4x4>
#include <QObject>
#include <QPointF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// How the glass hero object moves and is put together, from its inputs; GlassObject.qml binds these.
// Lengths are fractions of the object's side, points unit points of its square (origin top left),
// angles degrees unless named otherwise, times seconds.
class GlassObjectRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal beadSide MEMBER beadSide CONSTANT)
    Q_PROPERTY(QPointF needlePivot READ needlePivot CONSTANT)
    Q_PROPERTY(QVariantList junkDots READ junkDots CONSTANT)

public:
    using QObject::QObject;

    static constexpr qreal beadSide = 0.1133;
    // Where the needle of the speed gauge turns.
    static QPointF needlePivot() { return {0.496, 0.6584}; }

    // The three junk dots, back to front: their picture, the phase of their bob, where they fall to
    // (fallX, fallY) and how long after the first one they start falling (delay, ms).
    static QVariantList junkDots();

    // The base picture of a kind given by its raw value; empty for an unknown kind.
    Q_INVOKABLE static QString image(const QString &kind);

    // The needle's turn from its drawn direction for a load of 0 to 1: −120 up to 15 % (75° left),
    // then with the load up to +30 (75° right) from 11/12 on.
    Q_INVOKABLE static qreal needleAngle(qreal needle);

    // The orbiting bead, for the orbit angle in radians: its centre on the tilted ellipse around the
    // house, whether it passes in front of the house, and its scale.
    Q_INVOKABLE static QPointF beadCentre(qreal orbitAngle);
    Q_INVOKABLE static bool isBeadInFront(qreal orbitAngle);
    Q_INVOKABLE static qreal beadScale(qreal orbitAngle);

    // The tilts towards the pointer (unit point in the window). Positive tilts turn the object to face
    // the pointer: the top or the right edge recedes. `entrance` goes 0 to 1 as the object arrives,
    // swinging it in from −34° about the vertical axis.
    Q_INVOKABLE static qreal tiltX(qreal pointerY, bool reduceMotion);
    Q_INVOKABLE static qreal tiltY(qreal pointerX, qreal entrance, bool reduceMotion);

    // The centre of the highlight, sliding over the glass as the object tilts.
    Q_INVOKABLE static QPointF lightCentre(qreal tiltX, qreal tiltY);

    // The model's turn about its centre, seen from side ÷ 0.35 away, flattened onto the screen.
    Q_INVOKABLE static QMatrix4x4 modelTransform(qreal tiltX, qreal tiltY, qreal side);

    // The shortest time between two frames, and whether frames stop altogether.
    Q_INVOKABLE static qreal frameInterval(bool isBusy);
    Q_INVOKABLE static bool isPaused(bool reduceMotion, bool isBusy, bool isWindowActive, bool isResting);
    // The orbit speed (radians per second) the clock eases towards.
    Q_INVOKABLE static qreal targetSpeed(bool isBusy);

    // The halo breathes while busy; the model bobs; each dot bobs on its own phase.
    Q_INVOKABLE static qreal haloScale(qreal time, bool isBusy);
    Q_INVOKABLE static qreal bobOffset(qreal time);
    Q_INVOKABLE static qreal dotOffset(qreal time, qreal phase);
};

} // namespace tovrel
