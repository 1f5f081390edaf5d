#include "Views/Theme/SpringClock.h"

#include "Views/Theme/SpringValue.h"

#include <QCoreApplication>
#include <QPointer>

namespace tovrel {

SpringClock &SpringClock::shared()
{
    // Owned by the application, so that its timer goes before the event loop does.
    static QPointer<SpringClock> clock;
    if (clock.isNull()) {
        clock = new SpringClock(QCoreApplication::instance());
    }
    return *clock;
}

SpringClock::SpringClock(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(springTickInterval);
    connect(&m_timer, &QTimer::timeout, this, &SpringClock::tick);
}

void SpringClock::join(SpringValue *spring)
{
    if (!m_springs.contains(spring)) {
        m_springs.append(spring);
    }
    if (!m_timer.isActive()) {
        m_timer.start();
    }
}

void SpringClock::leave(SpringValue *spring)
{
    m_springs.removeOne(spring);
    if (m_springs.isEmpty()) {
        m_timer.stop();
    }
}

void SpringClock::tick()
{
    // A spring that lands leaves during its own step.
    const QList<SpringValue *> moving = m_springs;
    for (SpringValue *spring : moving) {
        if (m_springs.contains(spring)) {
            spring->tick();
        }
    }
}

} // namespace tovrel
