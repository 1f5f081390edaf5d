#include "Views/Glass/PointerTracker.h"

#include <QPointer>

namespace tovrel {

PointerTracker::PointerTracker(QObject *parent) : PointerTracker(timerPause(), parent) {}

PointerTracker::PointerTracker(Pause pause, QObject *parent) : QObject(parent), m_pause(std::move(pause))
{
    scheduleRest();
}

PointerTracker::~PointerTracker()
{
    m_rest.request_stop();
}

void PointerTracker::move(QPointF unitPoint)
{
    // Hover handlers report the unchanged position again on every frame an item below the pointer
    // moves; that is no move, and must not hold off the rest.
    if (unitPoint == m_position) {
        return;
    }
    m_position = unitPoint;
    emit positionChanged();
    if (m_isResting) {
        m_isResting = false;
        emit isRestingChanged();
    }
    scheduleRest();
}

void PointerTracker::scheduleRest()
{
    m_rest.request_stop();
    m_rest = std::stop_source();
    restAfterPause(m_rest.get_token()); // runs on its own; ended through its token
}

QCoro::Task<> PointerTracker::restAfterPause(std::stop_token stop)
{
    const QPointer<PointerTracker> self(this);
    co_await m_pause(restAfter, stop);
    // A cancelled pause ends early; the tracker may be gone by then.
    if (!self || stop.stop_requested()) {
        co_return;
    }
    m_isResting = true;
    emit isRestingChanged();
}

} // namespace tovrel
