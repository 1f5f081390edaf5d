#include "ViewModels/Pause.h"

#include <QCoroTimer>
#include <QTimer>

namespace tovrel {

namespace {

QCoro::Task<> waitOnTimer(std::chrono::milliseconds interval, std::stop_token stop)
{
    if (stop.stop_requested()) {
        co_return;
    }
    QTimer timer;
    timer.setSingleShot(true);
    // A stop may come from any thread: it only queues an immediate timeout on the timer's thread. The
    // callback is unregistered before the timer goes, and a queued call dies with its timer.
    const std::stop_callback onStop(stop, [&timer] {
        QMetaObject::invokeMethod(
            &timer, [&timer] { timer.start(0); }, Qt::QueuedConnection);
    });
    timer.start(interval);
    co_await timer;
}

} // namespace

Pause timerPause()
{
    return &waitOnTimer;
}

} // namespace tovrel
