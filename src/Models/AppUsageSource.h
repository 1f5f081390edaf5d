#pragma once

#include "Models/RawValue.h"

#include <QString>

namespace tovrel {

// The kind of evidence for an application's last use. The raw values are also the display labels.
enum class AppUsageSource {
    runningNow,
    spotlight,
    recentDocuments,
    containerActivity,
    savedState,
    preferences,
    appSupport,
    caches,
    executableAccess,
    neverOpened,
};

QString rawValue(AppUsageSource value);

template <> std::optional<AppUsageSource> fromRawValue<AppUsageSource>(QStringView rawValue);

} // namespace tovrel
