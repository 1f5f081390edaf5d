/*
 * Gives the System Data sort orders their titles and finds an order by its title. The case table
 * serves both the lookup and the list of options, so it has to hold every case the title switch
 * knows.
 */
#include "ViewModels/SystemDataSortOption.h"

#include <array>

namespace tovrel {

namespace {

// The sequence here is the one rawValueOptions returns.
constexpr std::array<SystemDataSortOption, 3> cases{
    SystemDataSortOption::size, SystemDataSortOption::modified, SystemDataSortOption::name};

} // namespace

QString rawValue(SystemDataSortOption option)
{
    switch (option) {
    case SystemDataSortOption::size:
        return QStringLiteral("Largest Size");
    case SystemDataSortOption::modified:
        return QStringLiteral("Oldest Modified");
    case SystemDataSortOption::name:
        return QStringLiteral("Name");
    }
    return {};
}

template <> std::optional<SystemDataSortOption> fromRawValue<SystemDataSortOption>(QStringView rawValue)
{
    return caseWithRawValue(std::span<const SystemDataSortOption>(cases), rawValue);
}

template <> std::span<const SystemDataSortOption> allCases<SystemDataSortOption>()
{
    return cases;
}

} // namespace tovrel
