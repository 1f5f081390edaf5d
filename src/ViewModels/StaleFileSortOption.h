#pragma once

#include "Models/RawValue.h"

#include <QString>

namespace tovrel {

// The orders of the old-files list. The raw value is a title and the identity (the Files screen
// shows texts of its own).
enum class StaleFileSortOption {
    size,
    oldest,
    name,
    folder,
    fileType,
};

QString rawValue(StaleFileSortOption option);
template <> std::optional<StaleFileSortOption> fromRawValue<StaleFileSortOption>(QStringView rawValue);
template <> std::span<const StaleFileSortOption> allCases<StaleFileSortOption>();

} // namespace tovrel
