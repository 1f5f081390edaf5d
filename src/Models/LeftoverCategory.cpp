#include "Models/LeftoverCategory.h"

#include <array>

namespace tovrel {

namespace {

constexpr std::array<LeftoverCategory, 9> cases{LeftoverCategory::appBundle,
                                                LeftoverCategory::applicationSupport,
                                                LeftoverCategory::caches,
                                                LeftoverCategory::preferences,
                                                LeftoverCategory::containers,
                                                LeftoverCategory::groupContainers,
                                                LeftoverCategory::launchAgents,
                                                LeftoverCategory::logs,
                                                LeftoverCategory::savedApplicationState};

} // namespace

QString rawValue(LeftoverCategory value)
{
    switch (value) {
    case LeftoverCategory::appBundle:
        return QStringLiteral("Application Bundle");
    case LeftoverCategory::applicationSupport:
        return QStringLiteral("Application Support");
    case LeftoverCategory::caches:
        return QStringLiteral("Caches");
    case LeftoverCategory::preferences:
        return QStringLiteral("Preferences");
    case LeftoverCategory::containers:
        return QStringLiteral("Containers");
    case LeftoverCategory::groupContainers:
        return QStringLiteral("Group Containers");
    case LeftoverCategory::launchAgents:
        return QStringLiteral("Launch Agents");
    case LeftoverCategory::logs:
        return QStringLiteral("Logs");
    case LeftoverCategory::savedApplicationState:
        return QStringLiteral("Saved Application State");
    }
    return {};
}

template <> std::optional<LeftoverCategory> fromRawValue<LeftoverCategory>(QStringView rawValue)
{
    return caseWithRawValue(std::span<const LeftoverCategory>(cases), rawValue);
}

template <> std::span<const LeftoverCategory> allCases<LeftoverCategory>()
{
    return cases;
}

std::optional<QString> relativeLibrarySubpath(LeftoverCategory category)
{
    switch (category) {
    case LeftoverCategory::appBundle:
        return std::nullopt;
    case LeftoverCategory::applicationSupport:
        return QStringLiteral("Library/Application Support");
    case LeftoverCategory::caches:
        return QStringLiteral("Library/Caches");
    case LeftoverCategory::preferences:
        return QStringLiteral("Library/Preferences");
    case LeftoverCategory::containers:
        return QStringLiteral("Library/Containers");
    case LeftoverCategory::groupContainers:
        return QStringLiteral("Library/Group Containers");
    case LeftoverCategory::launchAgents:
        return QStringLiteral("Library/LaunchAgents");
    case LeftoverCategory::logs:
        return QStringLiteral("Library/Logs");
    case LeftoverCategory::savedApplicationState:
        return QStringLiteral("Library/Saved Application State");
    }
    return std::nullopt;
}

std::span<const LeftoverCategory> libraryCategories()
{
    return std::span<const LeftoverCategory>(cases).subspan(1);
}

} // namespace tovrel
