/*
 * Computes the glass object's geometry and motion as functions of their arguments alone, with no
 * state kept between calls. Pointer position and entrance progress become two tilts in degrees,
 * which modelTransform() turns into a matrix and lightCentre() into a highlight position. The bead
 * functions share one orbit angle in radians, so place, depth and size agree.
 */
#include "Views/Glass/GlassObjectRules.h"

#include "Views/Glass/GlassKind.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace tovrel {

namespace {

// The orbit: an ellipse around the house's centre, tilted so that its right end rises.
constexpr qreal orbitCentreX = 0.5;
constexpr qreal orbitCentreY = 0.4571;
constexpr qreal orbitLongAxis = 0.4186;
constexpr qreal orbitShortAxis = 0.0714;
constexpr qreal orbitCos = 0.9205; // cos 23°
constexpr qreal orbitSin = 0.3907; // sin 23°

constexpr qreal entranceTilt = -34;
// About 2.86 sides; a smaller distance would make the perspective stronger.
constexpr qreal eyeDistance = 1 / 0.35; // in sides

QVariantMap junkDot(const char *image, qreal phase, qreal fallX, qreal fallY)
{
    // The delay follows from the phase: phases 0, 2.1 and 4.2 give 0, 63 and 126.
    return {{QStringLiteral("image"), QString::fromLatin1(image)},
            {QStringLiteral("phase"), phase},
            {QStringLiteral("fallX"), fallX},
            {QStringLiteral("fallY"), fallY},
            {QStringLiteral("delay"), std::round(30 * phase)}};
}

} // namespace

QVariantList GlassObjectRules::junkDots()
{
    // The phases lie about a third of a turn apart, so the dots do not bob in step.
    return {junkDot("Glass/junk-cyan", 0, 0.09, 0.42), junkDot("Glass/junk-violet", 2.1, -0.09, 0.42),
            junkDot("Glass/junk-amber", 4.2, 0, 0.3)};
}

QString GlassObjectRules::image(const QString &kind)
{
    const std::optional<GlassKind> found = fromRawValue<GlassKind>(kind);
    return found ? tovrel::image(*found) : QString();
}

qreal GlassObjectRules::needleAngle(qreal needle)
{
    // A needle of 0.5 gives 90 degrees and so -45. The result stays from -120 to 30, and both
    // branches meet at 15 degrees, so there is no jump. NaN and infinity count as 0 and rest at
    // -120.
    const qreal degrees = std::isfinite(needle) ? 180 * needle : 0;
    if (degrees < 15) {
        return -120;
    }
    return std::min(degrees, 165.0) - 135;
}

QPointF GlassObjectRules::beadCentre(qreal orbitAngle)
{
    const qreal along = std::cos(orbitAngle);
    const qreal across = std::sin(orbitAngle);
    // y grows downwards, hence the minus sign: at angle 0 the bead is at about (0.885, 0.294),
    // right and high. A quarter turn on, it is at about (0.528, 0.523), below the centre.
    return {orbitCentreX + orbitCos * orbitLongAxis * along + orbitSin * orbitShortAxis * across,
            orbitCentreY - orbitSin * orbitLongAxis * along + orbitCos * orbitShortAxis * across};
}

bool GlassObjectRules::isBeadInFront(qreal orbitAngle)
{
    // The positive half of the sine is the lower, nearer side of the orbit, where beadScale() also
    // reaches its largest value, 1.03, against 0.77 at the back.
    return std::sin(orbitAngle) > 0;
}

qreal GlassObjectRules::beadScale(qreal orbitAngle)
{
    return 0.9 + 0.13 * std::sin(orbitAngle);
}

qreal GlassObjectRules::tiltX(qreal pointerY, bool reduceMotion)
{
    return reduceMotion ? 0 : (0.45 - pointerY) * 15;
}

qreal GlassObjectRules::tiltY(qreal pointerX, qreal entrance, bool reduceMotion)
{
    if (reduceMotion) {
        return 0;
    }
    // The entrance fades one tilt into the other: at 0 it is -34 degrees whatever the pointer
    // does, at 1 the pointer alone gives -12 to 12 across the width.
    return entranceTilt * (1 - entrance) + (pointerX - 0.5) * 24 * entrance;
}

QPointF GlassObjectRules::lightCentre(qreal tiltX, qreal tiltY)
{
    return {0.5 + 0.026 * tiltY, 0.34 - 0.03 * tiltX};
}

QMatrix4x4 GlassObjectRules::modelTransform(qreal tiltX, qreal tiltY, qreal side)
{
    const qreal centre = side / 2;
    // Perspective, then every depth set to 0: depth left in would be clipped by the renderer.
    QMatrix4x4 flatPerspective;
    // A side of 0 would divide by zero below, so the matrix then stays the identity.
    if (side > 0) {
        flatPerspective(2, 2) = 0;
        // Makes w equal 1 - z / (eyeDistance * side). With a side of 100, a point 28.6 nearer the
        // eye gets w 0.9 and is drawn about 1.11 times as large.
        flatPerspective(3, 2) = static_cast<float>(-1 / (eyeDistance * side));
    }
    QMatrix4x4 transform;
    // Each call multiplies on the right, so a point goes through these steps from last to first:
    // centre to the origin, turn about x, turn about y, project, move back. Another order would
    // turn the model about a corner.
    transform.translate(static_cast<float>(centre), static_cast<float>(centre));
    transform *= flatPerspective;
    transform.rotate(static_cast<float>(tiltY), 0, 1, 0);
    transform.rotate(static_cast<float>(tiltX), 1, 0, 0);
    transform.translate(static_cast<float>(-centre), static_cast<float>(-centre));
    return transform;
}

qreal GlassObjectRules::frameInterval(bool isBusy)
{
    return isBusy ? 1.0 / 60 : 1.0 / 30;
}

bool GlassObjectRules::isPaused(bool reduceMotion, bool isBusy, bool isWindowActive, bool isResting)
{
    // Busy work keeps the motion running even in an inactive window; reduced motion stops it in
    // every case.
    return reduceMotion || (!isBusy && (!isWindowActive || isResting));
}

qreal GlassObjectRules::targetSpeed(bool isBusy)
{
    return isBusy ? 5.4 : 0.55;
}

qreal GlassObjectRules::haloScale(qreal time, bool isBusy)
{
    // While busy the scale swings between 1.23 and 1.37 around its resting value.
    return isBusy ? 1.3 + 0.07 * std::sin(4 * time) : 1.3;
}

qreal GlassObjectRules::bobOffset(qreal time)
{
    return 0.011 * std::sin(time);
}

qreal GlassObjectRules::dotOffset(qreal time, qreal phase)
{
    return 0.014 * std::sin(1.7 * time + phase);
}

} // namespace tovrel
