/*
 * Narrows and orders the scanner's files for the old-files list. filteredOrder does the work on
 * pointers into the caller's list, and filtered copies the records out once the order is settled.
 * A sort compares the chosen key first, then a tie rule, then leaves equal files in list order.
 * Number and date keys are compared directly, while text keys go through NameCollator, so a new
 * sort order has to be placed in one of the two groups.
 */
#include "ViewModels/StaleFileLists.h"

#include "Models/PathComponents.h"
#include "Models/ShownName.h"
#include "Platform/NameCollator.h"
#include "ViewModels/CopiesInOrder.h"

#include <algorithm>

namespace tovrel::StaleFileLists {

namespace {

// The order of two keys in the usual direction of the sort: negative when the left comes first.
template <typename Value> int descending(const Value &left, const Value &right)
{
    // Needs only < and >. For sizes 30 and 10 it gives -1, so the larger comes first; equal values
    // give 0.
    return left > right ? -1 : (left < right ? 1 : 0);
}

template <typename Value> int ascending(const Value &left, const Value &right)
{
    return -descending(left, right);
}

// Text orders answer 0 here, meaning "no difference", so they must be sorted by the text branch of
// filteredOrder instead.
int keyOrder(const StaleFileItem &left, const StaleFileItem &right, StaleFileSortOption order)
{
    switch (order) {
    case StaleFileSortOption::size:
        return descending(left.sizeBytes, right.sizeBytes);
    case StaleFileSortOption::oldest:
        return ascending(left.effectiveLastAccessDate, right.effectiveLastAccessDate);
    case StaleFileSortOption::name:
    case StaleFileSortOption::folder:
    case StaleFileSortOption::fileType:
        break; // compared through collation keys, see sortedText
    }
    return 0;
}

bool isTextOrder(StaleFileSortOption order)
{
    return order == StaleFileSortOption::name || order == StaleFileSortOption::folder ||
           order == StaleFileSortOption::fileType;
}

// The text a text order compares.
QString sortedText(const StaleFileItem &file, StaleFileSortOption order)
{
    if (order == StaleFileSortOption::name) {
        return file.name().toString();
    }
    return order == StaleFileSortOption::folder ? file.parentDirectoryName().toString()
                                                : lowerCasedExtension(file.url);
}

// The tie rule holds in both directions.
int tieOrder(const StaleFileItem &left, const StaleFileItem &right, StaleFileSortOption order)
{
    // Orders without a rule of their own give 0, and the stable sort then keeps the incoming
    // order.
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
    return query.isEmpty() || ShownName::matches(file.name(), query) ||
           ShownName::matches(file.parentDirectoryName(), query);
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
    // The pointers lead into `files`, which the caller keeps alive throughout this call.
    return copiesInOrder(filteredOrder(files, query, now));
}

// The result is valid only while `files` exists and is not changed; a temporary list would leave
// the pointers dangling.
QList<const StaleFileItem *> filteredOrder(const QList<StaleFileItem> &files, const StaleFileQuery &query,
                                           const QDateTime &now)
{
    // Prepared once for the whole list, in the form matchesSearch expects.
    const QString search = query.searchText.trimmed().toLower();
    QList<const StaleFileItem *> kept;
    kept.reserve(files.size());
    for (const StaleFileItem &file : files) {
        if (matches(query.age, file.daysStale(now), false) && matches(query.typeFilter, file.url) &&
            matchesSearch(file, search)) {
            kept.append(&file);
        }
    }
    const auto tieBefore = [&query](const StaleFileItem *left, const StaleFileItem *right) {
        return tieOrder(*left, *right, query.sortOrder) < 0;
    };
    // The collator receives the direction and the tie rule separately, so ascending does not turn
    // the ties around.
    if (isTextOrder(query.sortOrder)) {
        NameCollator::stableSortByText(
            kept, [&query](const StaleFileItem *file) { return sortedText(*file, query.sortOrder); },
            query.sortAscending, tieBefore);
        return kept;
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [&query, &tieBefore](const StaleFileItem *left, const StaleFileItem *right) {
                         const int key = keyOrder(*left, *right, query.sortOrder);
                         if (key != 0) {
                             // A positive key means the right file comes first in the usual
                             // direction. With sizes 10 and 30 the key is 1, so ascending puts 10
                             // first and descending puts 30 first.
                             return query.sortAscending ? key > 0 : key < 0;
                         }
                         return tieBefore(left, right);
                     });
    return kept;
}

} // namespace tovrel::StaleFileLists
