#pragma once

#include "Models/RawValue.h"

#include <QString>

namespace tovrel {

// Where in the user's library a leftover was found, or the application bundle itself. The raw value
// is the display title and the identity.
enum class LeftoverCategory {
    appBundle,
    applicationSupport,
    caches,
    preferences,
    containers,
    groupContainers,
    launchAgents,
    logs,
    savedApplicationState,
};

QString rawValue(LeftoverCategory value);

template <> std::optional<LeftoverCategory> fromRawValue<LeftoverCategory>(QStringView rawValue);
template <> std::span<const LeftoverCategory> allCases<LeftoverCategory>();

// The category's folder relative to the home folder; none for the application bundle.
std::optional<QString> relativeLibrarySubpath(LeftoverCategory category);

// The eight library categories (every case but the bundle), in declaration order.
std::span<const LeftoverCategory> libraryCategories();

} // namespace tovrel
