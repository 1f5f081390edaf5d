#pragma once

#include "Models/RawValue.h"

#include <QString>

namespace tovrel {

// The order of the process table. The raw value is the column title and the identity.
enum class ProcessSortOption {
    cpu,
    memory,
    name,
    pid,
    state,
};

QString rawValue(ProcessSortOption option);
template <> std::optional<ProcessSortOption> fromRawValue<ProcessSortOption>(QStringView rawValue);
template <> std::span<const ProcessSortOption> allCases<ProcessSortOption>();

} // namespace tovrel
