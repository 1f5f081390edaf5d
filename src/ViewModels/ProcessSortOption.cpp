/*
 * Maps the process sort options to their raw texts, and back by handing the cases array to
 * caseWithRawValue.
 */
#include "ViewModels/ProcessSortOption.h"

#include <array>

namespace tovrel {

namespace {

// A new option must be added here as well as in rawValue(): one missing from this array is absent
// from allCases() and from the lookup by text.
constexpr std::array<ProcessSortOption, 5> cases{ProcessSortOption::cpu, ProcessSortOption::memory,
                                                 ProcessSortOption::name, ProcessSortOption::pid,
                                                 ProcessSortOption::state};

} // namespace

QString rawValue(ProcessSortOption option)
{
    switch (option) {
    case ProcessSortOption::cpu:
        return QStringLiteral("CPU %");
    case ProcessSortOption::memory:
        return QStringLiteral("RAM");
    case ProcessSortOption::name:
        return QStringLiteral("Name");
    case ProcessSortOption::pid:
        return QStringLiteral("PID");
    case ProcessSortOption::state:
        return QStringLiteral("Status");
    }
    // Reached only by a value outside the cases above, which gives a null string.
    return {};
}

template <> std::optional<ProcessSortOption> fromRawValue<ProcessSortOption>(QStringView rawValue)
{
    return caseWithRawValue(std::span<const ProcessSortOption>(cases), rawValue);
}

template <> std::span<const ProcessSortOption> allCases<ProcessSortOption>()
{
    return cases;
}

} // namespace tovrel
