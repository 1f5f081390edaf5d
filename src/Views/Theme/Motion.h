#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class QJSEngine;
class QQmlEngine;

namespace tovrel {

// What a SpringAnimation needs to move like a spring of a given response and damping fraction.
struct SpringParameters
{
    Q_GADGET
    QML_VALUE_TYPE(springParameters)
    Q_PROPERTY(qreal spring MEMBER spring)
    Q_PROPERTY(qreal damping MEMBER damping)

public:
    qreal spring = 0;
    qreal damping = 0;
};

// How far SpringAnimation moves its spring at each step.
inline constexpr qreal springStepSeconds = 0.016;

// SpringAnimation steps every 16 ms (velocity += spring × distance − damping × velocity, then
// value += velocity × 0.016). These parameters make those steps land exactly where the ideal spring
// (period `response` seconds, damping ratio `dampingFraction`) is every 16 ms, so it overshoots and
// settles as the ideal one does.
SpringParameters springParameters(qreal response, qreal dampingFraction);

// TOVREL_REDUCE_MOTION decides when it is "1" (reduce) or "0" (full motion); anything else leaves the
// choice to the desktop.
std::optional<bool> reduceMotionOverride(const QByteArray &environmentValue);

// The desktop's answer to whether animations are on, as gsettings prints it: only "false" reduces
// motion; no answer leaves full motion.
bool reduceMotionFromAnimationSetting(const std::optional<QByteArray> &gsettingsOutput);

// Whether the interface drops its movement (slides, scaling, springs): one source for every screen.
// The desktop setting is read once, off the main thread; until it arrives motion is full.
class Motion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool reduce READ reduce NOTIFY reduceChanged)
    Q_PROPERTY(QList<qreal> easeOut READ easeOut CONSTANT)
    Q_PROPERTY(QList<qreal> easeIn READ easeIn CONSTANT)
    Q_PROPERTY(QList<qreal> easeInOut READ easeInOut CONSTANT)

public:
    // Answers what gsettings prints for GNOME's enable-animations key, or none.
    using AnimationSettingReader = std::function<std::optional<QByteArray>()>;

    Motion(const QByteArray &environmentValue, AnimationSettingReader reader, QObject *parent = nullptr);

    // The engine's instance: TOVREL_REDUCE_MOTION, else gsettings.
    static Motion *create(QQmlEngine *, QJSEngine *);

    bool reduce() const { return m_reduce; }

    // Bézier control points of the standard curves, as Easing.BezierSpline takes them.
    static QList<qreal> easeOut() { return {0, 0, 0.58, 1, 1, 1}; }
    static QList<qreal> easeIn() { return {0.42, 0, 1, 1, 1, 1}; }
    static QList<qreal> easeInOut() { return {0.42, 0, 0.58, 1, 1, 1}; }

    Q_INVOKABLE tovrel::SpringParameters spring(qreal response, qreal dampingFraction) const;

signals:
    void reduceChanged();

private:
    bool m_reduce = false;
};

} // namespace tovrel
