#pragma once

#include "ViewModels/Pause.h"

#include <QList>
#include <QPromise>

#include <chrono>
#include <memory>

namespace tovrel::test {

// A pause for view-model tests: every pause waits until the test ends it, or until its stop token is
// triggered (as the real one does), so no test sleeps. The test sees which intervals are waiting.
class ManualPause
{
public:
    ManualPause();

    // The function to inject into a view model.
    Pause pause() const;

    // The intervals of the pauses now waiting, in the order they began.
    QList<std::chrono::milliseconds> waiting() const;

    // Ends every waiting pause of that interval (all of them without one); how many ended. The
    // coroutines awaiting them go on once events are processed (processQueuedEvents).
    qsizetype end(std::chrono::milliseconds interval);
    qsizetype endAll();

    struct Waiting
    {
        std::chrono::milliseconds interval;
        std::shared_ptr<QPromise<void>> promise;
    };

private:
    std::shared_ptr<QList<Waiting>> m_waiting;
};

} // namespace tovrel::test
