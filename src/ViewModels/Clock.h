#pragma once

#include <QDateTime>

#include <functional>

namespace tovrel {

// "Now" for the view models, injected so tests fix the time.
using Clock = std::function<QDateTime()>;

// The local date and time of the machine.
Clock systemClock();

} // namespace tovrel
