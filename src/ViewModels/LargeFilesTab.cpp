/*
 * Gives each tab its raw value and finds a tab again from that text by searching the cases array,
 * so a tab left out of the array could not be read back.
 */
#include "ViewModels/LargeFilesTab.h"

#include <array>

namespace tovrel {

namespace {

constexpr std::array<LargeFilesTab, 3> cases{LargeFilesTab::staleFiles, LargeFilesTab::duplicates,
                                             LargeFilesTab::systemData};

} // namespace

QString rawValue(LargeFilesTab tab)
{
    switch (tab) {
    case LargeFilesTab::staleFiles:
        return QStringLiteral("Large & Stale Files");
    case LargeFilesTab::duplicates:
        return QStringLiteral("Duplicate Files");
    case LargeFilesTab::systemData:
        return QStringLiteral("System Data");
    }
    // Reached only by a value that is no enumerator, such as one made by a cast.
    return {};
}

template <> std::optional<LargeFilesTab> fromRawValue<LargeFilesTab>(QStringView rawValue)
{
    return caseWithRawValue(std::span<const LargeFilesTab>(cases), rawValue);
}

template <> std::span<const LargeFilesTab> allCases<LargeFilesTab>()
{
    return cases;
}

} // namespace tovrel
