#pragma once

#include "Models/InstalledAppItem.h"
#include "Models/UnusedAge.h"
#include "ViewModels/AppFilterOption.h"
#include "ViewModels/AppSortOption.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tovrel {

// How the Apps section narrows and orders the scanned applications.
struct AppListQuery
{
    QString searchText{}; // as typed
    std::optional<UnusedAge> age{};
    AppFilterOption filter = AppFilterOption::all;
    AppSortOption sortOrder = AppSortOption::sizeDescending;
    bool sortAscending = false; // reverses the order's default direction

    // The applications that pass the search (trimmed, lower-cased, found in the name, bundle identifier
    // or likely-trial reason), the age and the filter, sorted stably: what compares equal keeps the
    // order of `apps`. Every day count is taken against `now`.
    QList<InstalledAppItem> apply(const QList<InstalledAppItem> &apps, const QDateTime &now) const;
    // The same as the places of those applications in `apps`, for lists that copy them only once.
    QList<const InstalledAppItem *> order(const QList<InstalledAppItem> &apps, const QDateTime &now) const;
};

// The unprotected applications whose idle days reach the age (for neverOpened: those never opened), in
// the order of `apps`.
QList<InstalledAppItem> unusedApps(const QList<InstalledAppItem> &apps, UnusedAge age, const QDateTime &now);

} // namespace tovrel
