/*
 * Decides which applications each filter of the list lets through and gives the filters their
 * titles. One array of cases backs both the lookup from a title and the enumeration, while two
 * switches hold the titles and the rules, so a new filter needs an entry in all three places. No
 * state is kept: the caller's `now` alone fixes the day counts.
 */
#include "ViewModels/AppFilterOption.h"

#include <array>

namespace tovrel {

namespace {

// allCases() hands out a span over this array, so it needs static storage.
constexpr std::array<AppFilterOption, 8> cases{
    AppFilterOption::all,          AppFilterOption::unused,
    AppFilterOption::neverOpened,  AppFilterOption::unused10Months,
    AppFilterOption::likelyTrials, AppFilterOption::unused90Days,
    AppFilterOption::intelRosetta, AppFilterOption::largest,
};

// Decimal: 500 MB as the screen writes it.
constexpr qint64 largestThresholdBytes = 500'000'000;

} // namespace

QString rawValue(AppFilterOption option)
{
    switch (option) {
    case AppFilterOption::all:
        return QStringLiteral("All Apps");
    case AppFilterOption::unused:
        return QStringLiteral("Unused");
    case AppFilterOption::neverOpened:
        return QStringLiteral("Never Opened");
    case AppFilterOption::unused10Months:
        return QStringLiteral("Unused 10+ Mo");
    case AppFilterOption::likelyTrials:
        return QStringLiteral("Likely Trials");
    case AppFilterOption::unused90Days:
        return QStringLiteral("Unused 90+ Days");
    case AppFilterOption::intelRosetta:
        return QStringLiteral("Intel / Rosetta");
    case AppFilterOption::largest:
        return QStringLiteral("Largest (500 MB+)");
    }
    return {};
}

template <> std::optional<AppFilterOption> fromRawValue<AppFilterOption>(QStringView rawValue)
{
    return caseWithRawValue(std::span<const AppFilterOption>(cases), rawValue);
}

template <> std::span<const AppFilterOption> allCases<AppFilterOption>()
{
    return cases;
}

// Four filters drop protected applications through `removable`; likelyTrials relies on
// isLikelyExpiredTrial() alone.
bool keeps(AppFilterOption option, const InstalledAppItem &app, const QDateTime &now)
{
    const bool removable = !app.isProtectedSystemApp;
    switch (option) {
    case AppFilterOption::all:
        return true;
    case AppFilterOption::unused:
        return removable && app.isUnusedOrNeverOpened(now);
    case AppFilterOption::neverOpened:
        return removable && app.neverOpened();
    case AppFilterOption::unused10Months:
        return removable && app.isUnused10Months(now);
    case AppFilterOption::likelyTrials:
        return app.isLikelyExpiredTrial();
    case AppFilterOption::unused90Days:
        return removable && app.isUnused90Days(now);
    case AppFilterOption::intelRosetta:
        return app.architecture == AppArchitecture::intel;
    case AppFilterOption::largest:
        // The limit is inclusive: 500,000,000 bytes pass, 499,999,999 do not.
        return app.sizeBytes >= largestThresholdBytes;
    }
    // Reached only by a value outside the enumerators, which no filter keeps.
    return false;
}

} // namespace tovrel
