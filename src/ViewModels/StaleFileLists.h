#pragma once

#include "Models/StaleFileItem.h"
#include "Models/UnusedAge.h"
#include "ViewModels/StaleFileSortOption.h"
#include "ViewModels/StaleFileTypeFilter.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The old-files lists of the Files screen, derived from the scanner's list. Day counts are whole
// calendar days from a file's effective last access date to `now`.
namespace tovrel::StaleFileLists {

// What narrows and orders the old-files list as shown.
struct StaleFileQuery
{
    UnusedAge age = UnusedAge::threeMonths;
    StaleFileTypeFilter typeFilter = StaleFileTypeFilter::all;
    QString searchText{};
    StaleFileSortOption sortOrder = StaleFileSortOption::size;
    bool sortAscending = false; // reverses the order's usual direction
};

// The files unused at least as long as the age, in list order; none for neverOpened.
QList<StaleFileItem> unusedFor(const QList<StaleFileItem> &files, UnusedAge age, const QDateTime &now);

// The files of the age that match the type and whose lower-cased name or folder contains the search
// text (trimmed, lower-cased; every file when it is empty), in a stable sort by the order: size, larger
// first (equal: older last access first); oldest, older last access first; name, folder (equal: larger
// first) and extension (equal: larger first), A to Z. Ascending turns the key around, not its tie rule.
QList<StaleFileItem> filtered(const QList<StaleFileItem> &files, const StaleFileQuery &query,
                              const QDateTime &now);
// The same as the places of those files in `files`, for lists that copy them only once.
QList<const StaleFileItem *> filteredOrder(const QList<StaleFileItem> &files, const StaleFileQuery &query,
                                           const QDateTime &now);

} // namespace tovrel::StaleFileLists
