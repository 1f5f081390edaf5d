#include "ViewModels/StaleFileLists.h"

#include "Models/PathComponents.h"
#include "Models/ShownName.h"
#include "Platform/NameCollator.h"

#include <algorithm>

namespace tovrel::StaleFileLists {

namespace {

// The order of two keys in the usual direction of the sort: negative when the left comes first.
template <typename Value> int descending(const Value &left, const Value &right)
{
    return left > right ? -1 : (left < right ? 1 : 0);
}

template <typename Value> int ascending(const Value &left, const Value &right)
{
    return -descending(left, right);
}

int keyOrder(const StaleFileItem &left, const StaleFileItem &right, StaleFileSortOption order)
{
    switch (order) {
    case StaleFileSortOption::size:
        return descending(left.sizeBytes, right.sizeBytes);
    case StaleFileSortOption::oldest:
        return ascending(left.effectiveLastAccessDate, right.effectiveLastAccessDate);
    case StaleFileSortOption::name:
        return NameCollator::compare(left.name, right.name);
    case StaleFileSortOption::folder:
        return NameCollator::compare(left.parentDirectoryName, right.parentDirectoryName);
    case StaleFileSortOption::fileType:
        return NameCollator::compare(lowerCasedExtension(left.url), lowerCasedExtension(right.url));
    }
    return 0;
}

// The tie rule holds in both directions.
int tieOrder(const StaleFileItem &left, const StaleFileItem &right, StaleFileSortOption order)
{
    switch (order) {
    case StaleFileSortOption::size:
        return ascending(left.effectiveLastAccessDate, right.effectiveLastAccessDate);
    case StaleFileSortOption::folder:
    case StaleFileSortOption::fileType:
        return descending(left.sizeBytes, right.sizeBytes);
    case StaleFileSortOption::oldest:
    case StaleFileSortOption::name:
        break;
    }
    return 0;
}

bool matchesSearch(const StaleFileItem &file, const QString &query)
{
    return query.isEmpty() || ShownName::matches(file.name, query) ||
           ShownName::matches(file.parentDirectoryName, query);
}

} // namespace

QList<StaleFileItem> unusedFor(const QList<StaleFileItem> &files, UnusedAge age, const QDateTime &now)
{
    QList<StaleFileItem> kept;
    std::copy_if(files.cbegin(), files.cend(), std::back_inserter(kept),
                 [age, &now](const StaleFileItem &file) { return matches(age, file.daysStale(now), false); });
    return kept;
}

QList<StaleFileItem> filtered(const QList<StaleFileItem> &files, const StaleFileQuery &query,
                              const QDateTime &now)
{
    const QString search = query.searchText.trimmed().toLower();
    QList<StaleFileItem> kept;
    for (StaleFileItem &file : unusedFor(files, query.age, now)) {
        if (matches(query.typeFilter, file.url) && matchesSearch(file, search)) {
            kept.append(std::move(file));
        }
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [&query](const StaleFileItem &left, const StaleFileItem &right) {
                         const int key = keyOrder(left, right, query.sortOrder);
                         if (key != 0) {
                             return query.sortAscending ? key > 0 : key < 0;
                         }
                         return tieOrder(left, right, query.sortOrder) < 0;
                     });
    return kept;
}

} // namespace tovrel::StaleFileLists
