/*
 * Names the orders of the application list and lists them for lookup and enumeration. The titles
 * sit in a switch and the cases in an array, so a new order has to be added to both.
 */
#include "ViewModels/AppSortOption.h"

#include <array>

namespace tovrel {

namespace {

constexpr std::array<AppSortOption, 4> cases{AppSortOption::unusedFirst, AppSortOption::sizeDescending,
                                             AppSortOption::lastUsedOldest, AppSortOption::nameAscending};

} // namespace

QString rawValue(AppSortOption option)
{
    switch (option) {
    case AppSortOption::unusedFirst:
        return QStringLiteral("Unused First");
    case AppSortOption::sizeDescending:
        return QStringLiteral("Size");
    case AppSortOption::lastUsedOldest:
        return QStringLiteral("Last Opened");
    case AppSortOption::nameAscending:
        return QStringLiteral("Name");
    }
    // Reached only by a value outside the enumerators; the result is a null string.
    return {};
}

template <> std::optional<AppSortOption> fromRawValue<AppSortOption>(QStringView rawValue)
{
    return caseWithRawValue(std::span<const AppSortOption>(cases), rawValue);
}

template <> std::span<const AppSortOption> allCases<AppSortOption>()
{
    return cases;
}

} // namespace tovrel
