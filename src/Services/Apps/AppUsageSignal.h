#pragma once

#include "Models/AppUsageSource.h"

#include <QDateTime>

namespace tovrel {

// One dated trace of an application's use.
struct AppUsageSignal
{
    AppUsageSource source = AppUsageSource::neverOpened;
    QDateTime date;

    bool operator==(const AppUsageSignal &) const = default;
};

} // namespace tovrel
