#pragma once

#include "Models/RawValue.h"

#include <QString>

namespace tovrel {

// The tab of the activity sheet's detail section. The raw value is the title and the identity.
enum class DiagnosticsDetailTab {
    processes,
    launchAgents,
};

QString rawValue(DiagnosticsDetailTab tab);
template <> std::optional<DiagnosticsDetailTab> fromRawValue<DiagnosticsDetailTab>(QStringView rawValue);
template <> std::span<const DiagnosticsDetailTab> allCases<DiagnosticsDetailTab>();

} // namespace tovrel
