/*
 * Each call of the returned function reads Qt's current time afresh.
 */
#include "ViewModels/Clock.h"

namespace tovrel {

Clock systemClock()
{
    return &QDateTime::currentDateTime;
}

} // namespace tovrel
