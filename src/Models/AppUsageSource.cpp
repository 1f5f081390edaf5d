#include "Models/AppUsageSource.h"

#include <array>

namespace tovrel {

namespace {

constexpr std::array<AppUsageSource, 10> cases{
    AppUsageSource::runningNow,        AppUsageSource::spotlight,  AppUsageSource::recentDocuments,
    AppUsageSource::containerActivity, AppUsageSource::savedState, AppUsageSource::preferences,
    AppUsageSource::appSupport,        AppUsageSource::caches,     AppUsageSource::executableAccess,
    AppUsageSource::neverOpened};

} // namespace

QString rawValue(AppUsageSource value)
{
    switch (value) {
    case AppUsageSource::runningNow:
        return QStringLiteral("Running Now");
    case AppUsageSource::spotlight:
        return QStringLiteral("Spotlight");
    case AppUsageSource::recentDocuments:
        return QStringLiteral("Recent Documents");
    case AppUsageSource::containerActivity:
        return QStringLiteral("App Container");
    case AppUsageSource::savedState:
        return QStringLiteral("Saved State");
    case AppUsageSource::preferences:
        return QStringLiteral("Preferences");
    case AppUsageSource::appSupport:
        return QStringLiteral("App Support Data");
    case AppUsageSource::caches:
        return QStringLiteral("App Cache");
    case AppUsageSource::executableAccess:
        return QStringLiteral("App Launch");
    case AppUsageSource::neverOpened:
        return QStringLiteral("Never Opened");
    }
    return {};
}

template <> std::optional<AppUsageSource> fromRawValue<AppUsageSource>(QStringView rawValue)
{
    return caseWithRawValue(std::span<const AppUsageSource>(cases), rawValue);
}

} // namespace tovrel
