#pragma once

#include "Models/RawValue.h"

#include <QString>

namespace tovrel {

// The orders of the application list. The raw value is the display title and the identity.
enum class AppSortOption {
    unusedFirst,
    sizeDescending,
    lastUsedOldest,
    nameAscending,
};

QString rawValue(AppSortOption option);
template <> std::optional<AppSortOption> fromRawValue<AppSortOption>(QStringView rawValue);
template <> std::span<const AppSortOption> allCases<AppSortOption>();

} // namespace tovrel
