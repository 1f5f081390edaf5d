#pragma once

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <stop_token>

namespace tovrel {

// An awaitable delay of the view models (the monitoring pause, the waits before a re-sample, the
// primer's pause). It ends early, without error, once its stop token is triggered. Injected into every
// view model, so tests end pauses by hand instead of sleeping.
using Pause = std::function<QCoro::Task<>(std::chrono::milliseconds interval, std::stop_token stop)>;

// The real pause: a single-shot timer on the calling (main) thread.
Pause timerPause();

} // namespace tovrel
