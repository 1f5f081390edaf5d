#pragma once

#include <QFuture>

#include <functional>

namespace tovrel {

// How a view model reaches a service: each operation is a function returning a QFuture, which the view
// model awaits with co_await on the main thread.
//
// The live function runs the service with QtConcurrent::run on the global thread pool, over a copy of
// the service value (or a shared_ptr to a serialised service such as the metrics service), never over
// the view model, and hands on the calling task's std::stop_token where the service can stop early.
// A test passes its own function and finishes the futures by hand (a QPromise), so it decides the order
// in which overlapping calls end, without threads.
template <typename Result, typename... Arguments> using Seam = std::function<QFuture<Result>(Arguments...)>;

} // namespace tovrel
