#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// A value that follows its target like a spring of the given response and damping fraction, as a
// SpringAnimation would, but changed only on the beat of the shared SpringClock: a live figure that
// moves on every sample redraws the window a third as often as an animation of every frame, and springs
// moving together redraw it once. Until `animates` it jumps. A spring `isSteppedByOwner` keeps off the
// shared beat: its owner steps it with advance() on its own, so that it changes only when the rest of the
// owner does (the glass object's timeline).
class SpringValue : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(qreal value READ value NOTIFY valueChanged)
    Q_PROPERTY(bool animates READ animates WRITE setAnimates NOTIFY animatesChanged)
    Q_PROPERTY(qreal response READ response WRITE setResponse NOTIFY springChanged)
    Q_PROPERTY(qreal dampingFraction READ dampingFraction WRITE setDampingFraction NOTIFY springChanged)
    // In the value's own unit: it has arrived once the eye can no longer tell.
    Q_PROPERTY(qreal epsilon READ epsilon WRITE setEpsilon NOTIFY springChanged)
    Q_PROPERTY(bool isMoving READ isMoving NOTIFY isMovingChanged)
    Q_PROPERTY(bool isSteppedByOwner READ isSteppedByOwner WRITE setSteppedByOwner NOTIFY springChanged)

public:
    explicit SpringValue(QObject *parent = nullptr);
    ~SpringValue() override;

    qreal target() const { return m_target; }
    void setTarget(qreal target);
    qreal value() const { return m_value; }
    bool animates() const { return m_animates; }
    void setAnimates(bool animates);
    qreal response() const { return m_response; }
    void setResponse(qreal response);
    qreal dampingFraction() const { return m_dampingFraction; }
    void setDampingFraction(qreal dampingFraction);
    qreal epsilon() const { return m_epsilon; }
    void setEpsilon(qreal epsilon);
    bool isMoving() const { return m_isMoving; }
    bool isSteppedByOwner() const { return m_isSteppedByOwner; }
    void setSteppedByOwner(bool isSteppedByOwner);

    // Stands at `value` at once, with it as the target: where a new target springs from.
    Q_INVOKABLE void jumpTo(qreal value);

    // Moves the spring on by `seconds`, in the 16 ms steps SpringAnimation takes; the clock, or the
    // owner, calls it with the time that passed since its last step.
    Q_INVOKABLE void advance(qreal seconds);

signals:
    void targetChanged();
    void valueChanged();
    void animatesChanged();
    void springChanged();
    void isMovingChanged();

private:
    friend class SpringClock;

    void jumpToTarget();
    void setValue(qreal value);
    void setMoving(bool isMoving);
    void tick();

    QElapsedTimer m_sinceTick;
    qreal m_target = 0;
    qreal m_value = 0;
    qreal m_velocity = 0;
    qreal m_response = 0.5;
    qreal m_dampingFraction = 0.86;
    qreal m_epsilon = 0.001;
    // Time not yet stepped: less than one step.
    qreal m_pendingSeconds = 0;
    bool m_animates = false;
    bool m_hasTarget = false;
    bool m_isMoving = false;
    bool m_isSteppedByOwner = false;
};

} // namespace tovrel
