#pragma once

#include "Models/AppUsageSource.h"

#include <QDateTime>

#include <optional>

namespace tovrel {

// The chosen evidence of an application's last use.
struct AppUsageResult
{
    std::optional<QDateTime> lastUsedDate; // absent when nothing was found
    AppUsageSource source = AppUsageSource::neverOpened;

    bool operator==(const AppUsageResult &) const = default;
};

} // namespace tovrel
