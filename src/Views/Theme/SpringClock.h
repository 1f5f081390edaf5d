#pragma once

#include <QList>
#include <QObject>
#include <QTimer>

#include <chrono>

namespace tovrel {

class SpringValue;

// How often a spring may change. Live figures move at every sample, and a software renderer pays for
// each frame of the whole window, so they step 20 times a second rather than at a resting window's 30.
inline constexpr std::chrono::milliseconds springTickInterval{50};

// The one beat every moving SpringValue of the interface steps on, 20 times a second. Springs that
// move at once change on the same ticks, so the window draws once a tick however many of them move;
// each on its own timer would draw once for each of them.
class SpringClock : public QObject
{
    Q_OBJECT

public:
    static SpringClock &shared();

    void join(SpringValue *spring);
    void leave(SpringValue *spring);

private:
    explicit SpringClock(QObject *parent);
    void tick();

    QTimer m_timer;
    QList<SpringValue *> m_springs;
};

} // namespace tovrel
