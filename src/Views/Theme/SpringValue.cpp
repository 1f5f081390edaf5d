/*
 * Steps a value towards its target with a fixed-step spring and reports the changes through
 * signals. setTarget() starts the motion, setMoving() joins or leaves the shared clock, and tick()
 * turns the time since the last beat into a call of advance(). advance() runs the whole steps that
 * fit, and jumpToTarget() ends the motion with the value exactly on the target. For a spring
 * stepped by its owner the clock is left out, and the owner calls advance() itself.
 */
#include "Views/Theme/SpringValue.h"

#include "Views/Theme/Motion.h"
#include "Views/Theme/SpringClock.h"

#include <chrono>
#include <cmath>

namespace tovrel {

namespace {

constexpr qreal springTickSeconds = std::chrono::duration<qreal>(springTickInterval).count();

} // namespace

SpringValue::SpringValue(QObject *parent) : QObject(parent) {}

SpringValue::~SpringValue()
{
    // The clock holds plain pointers, so a moving spring has to take itself off before it is gone.
    if (m_isMoving && !m_isSteppedByOwner) {
        SpringClock::shared().leave(this);
    }
}

void SpringValue::setTarget(qreal target)
{
    if (m_hasTarget && target == m_target) {
        return;
    }
    const bool isFirst = !m_hasTarget;
    m_target = target;
    m_hasTarget = true;
    emit targetChanged();
    if (isFirst || !m_animates) {
        jumpToTarget();
        return;
    }
    // A spring already moving keeps its velocity and turns towards the new target. One at rest
    // restarts the timer, so that the time it stood still is not stepped.
    if (!m_isMoving) {
        m_pendingSeconds = 0;
        m_sinceTick.start();
        setMoving(true);
    }
}

void SpringValue::setAnimates(bool animates)
{
    if (animates == m_animates) {
        return;
    }
    m_animates = animates;
    emit animatesChanged();
    if (!animates) {
        jumpToTarget();
    }
}

void SpringValue::setResponse(qreal response)
{
    if (response != m_response) {
        m_response = response;
        emit springChanged();
    }
}

void SpringValue::setDampingFraction(qreal dampingFraction)
{
    if (dampingFraction != m_dampingFraction) {
        m_dampingFraction = dampingFraction;
        emit springChanged();
    }
}

void SpringValue::setEpsilon(qreal epsilon)
{
    if (epsilon != m_epsilon) {
        m_epsilon = epsilon;
        emit springChanged();
    }
}

void SpringValue::jumpTo(qreal value)
{
    if (!m_hasTarget || value != m_target) {
        m_target = value;
        m_hasTarget = true;
        emit targetChanged();
    }
    jumpToTarget();
}

void SpringValue::setSteppedByOwner(bool isSteppedByOwner)
{
    if (isSteppedByOwner == m_isSteppedByOwner) {
        return;
    }
    // The beat changes hands between two steps: the shared one is joined or left as the owner's starts.
    if (m_isMoving) {
        if (isSteppedByOwner) {
            SpringClock::shared().leave(this);
        } else {
            // Time the owner has already stepped must not be counted again at the first shared
            // tick.
            m_sinceTick.start();
            SpringClock::shared().join(this);
        }
    }
    m_isSteppedByOwner = isSteppedByOwner;
    emit springChanged();
}

void SpringValue::advance(qreal seconds)
{
    if (!m_isMoving) {
        return;
    }
    const SpringParameters spring = springParameters(m_response, m_dampingFraction);
    m_pendingSeconds += seconds;
    qreal value = m_value;
    // With 16 ms steps, a tick of 50 ms runs three and keeps 2 ms; the next 50 ms make 52 ms,
    // which run three and keep 4 ms.
    while (m_pendingSeconds >= springStepSeconds) {
        m_pendingSeconds -= springStepSeconds;
        m_velocity += spring.spring * (m_target - value) - spring.damping * m_velocity;
        value += m_velocity * springStepSeconds;
        // Landed once neither the distance left nor the next tick's move could be seen.
        if (std::abs(m_target - value) < m_epsilon && std::abs(m_velocity) * springTickSeconds < m_epsilon) {
            jumpToTarget();
            return;
        }
    }
    // Set once after the loop, so that several steps give one valueChanged.
    setValue(value);
}

void SpringValue::jumpToTarget()
{
    m_velocity = 0;
    m_pendingSeconds = 0;
    setValue(m_target);
    setMoving(false);
}

void SpringValue::setValue(qreal value)
{
    if (value != m_value) {
        m_value = value;
        emit valueChanged();
    }
}

void SpringValue::setMoving(bool isMoving)
{
    if (isMoving == m_isMoving) {
        return;
    }
    m_isMoving = isMoving;
    // One stepped by its owner is never on the shared beat.
    if (!m_isSteppedByOwner && isMoving) {
        SpringClock::shared().join(this);
    } else if (!m_isSteppedByOwner) {
        SpringClock::shared().leave(this);
    }
    emit isMovingChanged();
}

void SpringValue::tick()
{
    advance(static_cast<qreal>(m_sinceTick.restart()) / 1000);
}

} // namespace tovrel
