#include "support/ManualPause.h"

#include <QCoroFuture>

#include <algorithm>

namespace tovrel::test {

namespace {

void finish(QList<ManualPause::Waiting> &waiting, const std::shared_ptr<QPromise<void>> &promise)
{
    const auto found =
        std::find_if(waiting.begin(), waiting.end(),
                     [&promise](const ManualPause::Waiting &entry) { return entry.promise == promise; });
    if (found != waiting.end()) {
        waiting.erase(found);
        promise->finish();
    }
}

QCoro::Task<> waitForTest(std::shared_ptr<QList<ManualPause::Waiting>> waiting,
                          std::chrono::milliseconds interval, std::stop_token stop)
{
    const auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    const QFuture<void> future = promise->future();
    waiting->append({interval, promise});
    const std::stop_callback onStop(stop, [waiting, promise] { finish(*waiting, promise); });
    co_await future;
}

} // namespace

ManualPause::ManualPause() : m_waiting(std::make_shared<QList<Waiting>>()) {}

Pause ManualPause::pause() const
{
    return [waiting = m_waiting](std::chrono::milliseconds interval, std::stop_token stop) {
        return waitForTest(waiting, interval, std::move(stop));
    };
}

QList<std::chrono::milliseconds> ManualPause::waiting() const
{
    QList<std::chrono::milliseconds> intervals;
    for (const Waiting &entry : std::as_const(*m_waiting)) {
        intervals.append(entry.interval);
    }
    return intervals;
}

qsizetype ManualPause::end(std::chrono::milliseconds interval)
{
    qsizetype ended = 0;
    for (const Waiting &entry : QList<Waiting>(*m_waiting)) {
        if (entry.interval == interval) {
            finish(*m_waiting, entry.promise);
            ++ended;
        }
    }
    return ended;
}

qsizetype ManualPause::endAll()
{
    qsizetype ended = 0;
    for (const Waiting &entry : QList<Waiting>(*m_waiting)) {
        finish(*m_waiting, entry.promise);
        ++ended;
    }
    return ended;
}

} // namespace tovrel::test
