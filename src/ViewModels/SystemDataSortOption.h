#pragma once

#include "Models/RawValue.h"

#include <QString>

namespace tovrel {

// The orders offered for System Data. The raw value is the title and the identity.
enum class SystemDataSortOption {
    size,
    modified,
    name,
};

QString rawValue(SystemDataSortOption option);
template <> std::optional<SystemDataSortOption> fromRawValue<SystemDataSortOption>(QStringView rawValue);
template <> std::span<const SystemDataSortOption> allCases<SystemDataSortOption>();

} // namespace tovrel
