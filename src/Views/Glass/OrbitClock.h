#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace tovrel {

// The glass object's own animation clock: the time its bob and breathing follow and the angle of the
// orbiting bead, whose speed eases towards a target. One per object; an object shown again restarts it,
// starting afresh as a new one would.
class OrbitClock : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal angle READ angle NOTIFY stepped)
    Q_PROPERTY(qreal time READ time NOTIFY stepped)
    Q_PROPERTY(qreal speed READ speed NOTIFY stepped)

public:
    // Seconds on a clock that never goes back.
    using MonotonicTime = std::function<qreal()>;

    static constexpr qreal longestStep = 0.05;

    explicit OrbitClock(QObject *parent = nullptr);
    OrbitClock(MonotonicTime now, QObject *parent = nullptr);

    qreal angle() const { return m_angle; }
    qreal time() const { return m_time; }
    qreal speed() const { return m_speed; }

    // Steps to `now` (seconds), easing the speed towards `target` (radians per second). A first step,
    // or one back in time, moves nothing; a long pause resumes with a step of at most 0.05 s.
    Q_INVOKABLE void advance(qreal now, qreal target);

    // One frame of the timeline: steps to the present, unless less than 0.9 of the shortest frame
    // interval has passed since the last step (frames come faster than the object needs). The seconds
    // stepped, 0 for none: what else of the object moves steps as far, on the same frame.
    Q_INVOKABLE qreal frame(bool isBusy);

    // Back to the start: angle 0.7, speed 0.55, time 0, and a next step that moves nothing.
    Q_INVOKABLE void restart();

signals:
    void stepped();

private:
    static constexpr qreal startAngle = 0.7;
    static constexpr qreal startSpeed = 0.55;

    MonotonicTime m_now;
    QElapsedTimer m_elapsed;
    qreal m_angle = startAngle;
    qreal m_time = 0;
    qreal m_speed = startSpeed;
    std::optional<qreal> m_last;
};

} // namespace tovrel
