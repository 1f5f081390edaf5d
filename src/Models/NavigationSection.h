#pragma once

#include "Models/RawValue.h"

#include <QString>

namespace tovrel {

// The five sections of the workspace, in dock order. The raw value is the case name and the identity.
enum class NavigationSection {
    overview,
    junk,
    unusedApps,
    largeFiles,
    diagnostics,
};

QString rawValue(NavigationSection value);

template <> std::optional<NavigationSection> fromRawValue<NavigationSection>(QStringView rawValue);
template <> std::span<const NavigationSection> allCases<NavigationSection>();

// The dock and menu title.
QString title(NavigationSection section);

// The name of the section's image asset.
QString icon(NavigationSection section);

} // namespace tovrel
