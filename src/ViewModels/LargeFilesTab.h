#pragma once

#include "Models/RawValue.h"

#include <QString>

namespace tovrel {

// The list the Files and Junk sections show; it decides what the selection totals and the removal
// plan cover. The raw value is a title and the identity (the Files screen shows texts of its own).
enum class LargeFilesTab {
    staleFiles,
    duplicates,
    systemData,
};

QString rawValue(LargeFilesTab tab);
template <> std::optional<LargeFilesTab> fromRawValue<LargeFilesTab>(QStringView rawValue);
template <> std::span<const LargeFilesTab> allCases<LargeFilesTab>();

} // namespace tovrel
