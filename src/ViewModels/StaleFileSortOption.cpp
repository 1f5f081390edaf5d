/*
 * Ties each sort order of the old-files list to its title in both directions. Titles are written
 * by the switch in rawValue and read back by searching the case table, so a new order needs an
 * entry in both.
 */
#include "ViewModels/StaleFileSortOption.h"

#include <array>

namespace tovrel {

namespace {

// Also the order in which rawValueOptions lists the titles.
constexpr std::array<StaleFileSortOption, 5> cases{StaleFileSortOption::size, StaleFileSortOption::oldest,
                                                   StaleFileSortOption::name, StaleFileSortOption::folder,
                                                   StaleFileSortOption::fileType};

} // namespace

QString rawValue(StaleFileSortOption option)
{
    switch (option) {
    case StaleFileSortOption::size:
        return QStringLiteral("Largest Size");
    case StaleFileSortOption::oldest:
        return QStringLiteral("Untouched Age");
    case StaleFileSortOption::name:
        return QStringLiteral("Name");
    case StaleFileSortOption::folder:
        return QStringLiteral("Folder");
    case StaleFileSortOption::fileType:
        return QStringLiteral("File Type");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

template <> std::optional<StaleFileSortOption> fromRawValue<StaleFileSortOption>(QStringView rawValue)
{
    return caseWithRawValue(std::span<const StaleFileSortOption>(cases), rawValue);
}

template <> std::span<const StaleFileSortOption> allCases<StaleFileSortOption>()
{
    return cases;
}

} // namespace tovrel
