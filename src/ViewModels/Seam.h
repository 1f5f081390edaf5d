#pragma once

#include <QFuture>
#include <QtConcurrent>

#include <functional>

namespace tovrel {

// How a view model reaches a service: each operation is a function returning a QFuture, which the view
// model awaits with co_await on the main thread.
//
// The live function runs the service on the global thread pool (onThreadPool), over a copy of the
// service value or a shared_ptr to a serialised service such as the metrics service, never over the
// view model, and hands on the calling task's std::stop_token where the service can stop early. A
// test passes its own function and finishes the futures by hand (a QPromise), so it decides the order
// in which overlapping calls end, without threads.
template <typename Result, typename... Arguments> using Seam = std::function<QFuture<Result>(Arguments...)>;

// A seam that runs `work` with the call's arguments on the global thread pool:
//     .scan = onThreadPool([scanner](std::stop_token stop) { return scanner.scan(stop); })
template <typename Work> auto onThreadPool(Work work)
{
    return [work](auto... arguments) { return QtConcurrent::run(work, std::move(arguments)...); };
}

// The same on the given pool, which outlives every call.
template <typename Work> auto onThreadPool(QThreadPool &pool, Work work)
{
    return
        [&pool, work](auto... arguments) { return QtConcurrent::run(&pool, work, std::move(arguments)...); };
}

} // namespace tovrel
