/*
 * Gives the detail tabs their titles and lists them for lookup and enumeration. A tab missing from
 * the array is missing from allCases() too, even when the switch has a title for it.
 */
#include "ViewModels/DiagnosticsDetailTab.h"

#include <array>

namespace tovrel {

namespace {

constexpr std::array<DiagnosticsDetailTab, 2> cases{DiagnosticsDetailTab::processes,
                                                    DiagnosticsDetailTab::launchAgents};

} // namespace

QString rawValue(DiagnosticsDetailTab tab)
{
    switch (tab) {
    case DiagnosticsDetailTab::processes:
        return QStringLiteral("All Processes");
    case DiagnosticsDetailTab::launchAgents:
        return QStringLiteral("Login Items & LaunchAgents");
    }
    // Only a value outside the enumerators gets this null string.
    return {};
}

template <> std::optional<DiagnosticsDetailTab> fromRawValue<DiagnosticsDetailTab>(QStringView rawValue)
{
    return caseWithRawValue(std::span<const DiagnosticsDetailTab>(cases), rawValue);
}

template <> std::span<const DiagnosticsDetailTab> allCases<DiagnosticsDetailTab>()
{
    return cases;
}

} // namespace tovrel
