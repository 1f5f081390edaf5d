#pragma once

#include <QtGlobal>

namespace tovrel {

// Orders overlapping runs of one operation (samples, listings) by when they started: a run that ends
// after a later-started run has published must not replace those newer results with older ones.
class LatestStartedWins
{
public:
    // The number of a run that starts now.
    quint64 start() { return ++m_started; }

    // Whether the run may publish: no later-started run has. If so, it is now the newest published.
    bool mayPublish(quint64 run)
    {
        if (run <= m_published) {
            return false;
        }
        m_published = run;
        return true;
    }

private:
    quint64 m_started = 0;
    quint64 m_published = 0;
};

} // namespace tovrel
