/*
 * Steps an orbit angle and an animation time by the seconds passed since the last step, while the
 * speed eases towards a target. frame drops calls that come too early and passes the rest to
 * advance, which does the arithmetic.
 */
#include "Views/Glass/OrbitClock.h"

#include "Views/Glass/GlassObjectRules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tovrel {

OrbitClock::OrbitClock(QObject *parent) : QObject(parent)
{
    m_elapsed.start();
    m_now = [this] { return static_cast<qreal>(m_elapsed.nsecsElapsed()) / 1e9; };
}

OrbitClock::OrbitClock(MonotonicTime now, QObject *parent) : QObject(parent), m_now(std::move(now)) {}

void OrbitClock::advance(qreal now, qreal target)
{
    const qreal elapsed = now - m_last.value_or(now);
    const qreal step = elapsed >= 0 ? std::min(elapsed, longestStep) : 0;
    m_last = now;
    // longestStep keeps this at 0.15 or less. A step of 0.02 s gives 0.06, so a speed of 0.5
    // heading for 1.5 becomes 0.56.
    const qreal easing = std::min(3 * step, 1.0);
    m_time += step;
    m_speed += (target - m_speed) * easing;
    m_angle = std::fmod(m_angle + m_speed * step, 2 * std::numbers::pi);
    if (m_angle < 0) {
        m_angle += 2 * std::numbers::pi;
    }
    emit stepped();
}

qreal OrbitClock::frame(bool isBusy)
{
    const qreal now = m_now();
    if (m_last && now - *m_last < 0.9 * GlassObjectRules::frameInterval(isBusy)) {
        return 0;
    }
    const qreal before = m_time;
    advance(now, GlassObjectRules::targetSpeed(isBusy));
    return m_time - before;
}

void OrbitClock::restart()
{
    m_angle = startAngle;
    m_time = 0;
    m_speed = startSpeed;
    m_last.reset();
    emit stepped();
}

} // namespace tovrel
