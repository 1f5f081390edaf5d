#include "Models/NavigationSection.h"

#include <array>

namespace tovrel {

namespace {

constexpr std::array<NavigationSection, 5> cases{NavigationSection::overview, NavigationSection::junk,
                                                 NavigationSection::unusedApps, NavigationSection::largeFiles,
                                                 NavigationSection::diagnostics};

} // namespace

QString rawValue(NavigationSection value)
{
    switch (value) {
    case NavigationSection::overview:
        return QStringLiteral("overview");
    case NavigationSection::junk:
        return QStringLiteral("junk");
    case NavigationSection::unusedApps:
        return QStringLiteral("unusedApps");
    case NavigationSection::largeFiles:
        return QStringLiteral("largeFiles");
    case NavigationSection::diagnostics:
        return QStringLiteral("diagnostics");
    }
    return {};
}

template <> std::optional<NavigationSection> fromRawValue<NavigationSection>(QStringView rawValue)
{
    return caseWithRawValue(std::span<const NavigationSection>(cases), rawValue);
}

template <> std::span<const NavigationSection> allCases<NavigationSection>()
{
    return cases;
}

QString title(NavigationSection section)
{
    switch (section) {
    case NavigationSection::overview:
        return QStringLiteral("Home");
    case NavigationSection::junk:
        return QStringLiteral("Junk");
    case NavigationSection::unusedApps:
        return QStringLiteral("Apps");
    case NavigationSection::largeFiles:
        return QStringLiteral("Files");
    case NavigationSection::diagnostics:
        return QStringLiteral("Speed");
    }
    return {};
}

QString icon(NavigationSection section)
{
    switch (section) {
    case NavigationSection::overview:
        return QStringLiteral("Glass/icon-home");
    case NavigationSection::junk:
        return QStringLiteral("Glass/icon-junk");
    case NavigationSection::unusedApps:
        return QStringLiteral("Glass/icon-apps");
    case NavigationSection::largeFiles:
        return QStringLiteral("Glass/icon-files");
    case NavigationSection::diagnostics:
        return QStringLiteral("Glass/icon-speed");
    }
    return {};
}

} // namespace tovrel
