/*
 * Turns the scanned applications into the list to show, in two passes: search, age and filter
 * first, then a stable sort of what is left. order() does both on pointers into the caller's list,
 * and apply() copies the records behind them. unusedApps() shares the age test but neither
 * searches nor sorts.
 */
#include "ViewModels/AppListQuery.h"

#include "Models/ShownName.h"
#include "Platform/NameCollator.h"
#include "ViewModels/CopiesInOrder.h"

#include <algorithm>

namespace tovrel {

namespace {

// The query has to arrive lower-cased: identifier and trial reason are lowered here and then
// compared case-sensitively, so a query of `Foo` would never match them.
bool matchesSearch(const InstalledAppItem &app, const QString &query)
{
    return ShownName::matches(app.name, query) || app.bundleIdentifier.toLower().contains(query) ||
           (app.likelyTrialReason && app.likelyTrialReason->toLower().contains(query));
}

bool passesAge(const InstalledAppItem &app, UnusedAge age, const QDateTime &now)
{
    return matches(age, app.idleDays(now), app.neverOpened());
}

// Undated applications lead in the default direction and trail in the reversed one; among themselves
// they stay larger first either way.
bool lastUsedBefore(const InstalledAppItem &left, const InstalledAppItem &right, bool ascending)
{
    if (!left.lastUsedDate && !right.lastUsedDate) {
        return left.sizeBytes > right.sizeBytes;
    }
    if (!left.lastUsedDate || !right.lastUsedDate) {
        return ascending ? right.neverOpened() : left.neverOpened();
    }
    // Older first by default: January comes before March, and with `ascending` March before
    // January.
    return ascending ? *left.lastUsedDate > *right.lastUsedDate : *left.lastUsedDate < *right.lastUsedDate;
}

} // namespace

QList<InstalledAppItem> AppListQuery::apply(const QList<InstalledAppItem> &apps, const QDateTime &now) const
{
    return copiesInOrder(order(apps, now));
}

QList<const InstalledAppItem *> AppListQuery::order(const QList<InstalledAppItem> &apps,
                                                    const QDateTime &now) const
{
    // A query of spaces alone becomes empty here and so restricts nothing.
    const QString query = searchText.trimmed().toLower();
    QList<const InstalledAppItem *> kept;
    kept.reserve(apps.size());
    for (const InstalledAppItem &app : apps) {
        if ((query.isEmpty() || matchesSearch(app, query)) && (!age || passesAge(app, *age, now)) &&
            keeps(filter, app, now)) {
            // Points into `apps`, so the result is valid only while that list lives unchanged.
            kept.append(&app);
        }
    }

    const bool ascending = sortAscending;
    // Reversal swaps the arguments instead of negating the result: a negated test would call equal
    // items ordered both ways, which std::stable_sort forbids. Sizes 5, 3, 5 give 5, 5, 3 or 3, 5,
    // 5, and the two fives keep their first order both times.
    const auto sortBy = [&kept, ascending](auto before) {
        std::stable_sort(kept.begin(), kept.end(),
                         [&before, ascending](const InstalledAppItem *left, const InstalledAppItem *right) {
                             return ascending ? before(*right, *left) : before(*left, *right);
                         });
    };
    switch (sortOrder) {
    case AppSortOption::unusedFirst: {
        // Unused 1 GB, used 5 GB and unused 3 GB come out as 3, 1, 5.
        const auto unusedGroup = [&now](const InstalledAppItem &app) {
            return !app.isProtectedSystemApp && app.isUnusedOrNeverOpened(now);
        };
        // The reversed direction is the exact reverse: the other group first, smaller first.
        sortBy([&unusedGroup](const InstalledAppItem &left, const InstalledAppItem &right) {
            const bool leftUnused = unusedGroup(left);
            if (leftUnused != unusedGroup(right)) {
                return leftUnused;
            }
            return left.sizeBytes > right.sizeBytes;
        });
        break;
    }
    case AppSortOption::sizeDescending:
        sortBy([](const InstalledAppItem &left, const InstalledAppItem &right) {
            return left.sizeBytes > right.sizeBytes;
        });
        break;
    case AppSortOption::lastUsedOldest:
        // sortBy's swap would also turn round the sizes among undated applications, so the
        // direction goes into the comparison itself.
        std::stable_sort(kept.begin(), kept.end(),
                         [ascending](const InstalledAppItem *left, const InstalledAppItem *right) {
                             return lastUsedBefore(*left, *right, ascending);
                         });
        break;
    case AppSortOption::nameAscending:
        NameCollator::stableSortByText(
            kept, [](const InstalledAppItem *app) { return app->name; }, ascending,
            [](const InstalledAppItem *, const InstalledAppItem *) { return false; });
        break;
    }
    return kept;
}

// Skips protected applications, which the age test in order() does not do by itself.
QList<InstalledAppItem> unusedApps(const QList<InstalledAppItem> &apps, UnusedAge age, const QDateTime &now)
{
    QList<InstalledAppItem> unused;
    for (const InstalledAppItem &app : apps) {
        if (!app.isProtectedSystemApp && passesAge(app, age, now)) {
            unused.append(app);
        }
    }
    return unused;
}

} // namespace tovrel
