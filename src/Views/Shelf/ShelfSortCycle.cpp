/*
 * Names the sort orders and steps from each to the next, returning to the first after the last.
 */
#include "Views/Shelf/ShelfSortCycle.h"

namespace tovrel {

QString title(ShelfSort sort)
{
    switch (sort) {
    case ShelfSort::longestUnused:
        return QStringLiteral("Longest unused");
    case ShelfSort::byName:
        return QStringLiteral("By name");
    case ShelfSort::largestFirst:
        // Leaves for the return below, which also answers for a value outside the enum.
        break;
    }
    return QStringLiteral("Largest first");
}

ShelfSort next(ShelfSort sort)
{
    switch (sort) {
    case ShelfSort::largestFirst:
        return ShelfSort::longestUnused;
    case ShelfSort::longestUnused:
        return ShelfSort::byName;
    case ShelfSort::byName:
        break;
    }
    return ShelfSort::largestFirst;
}

} // namespace tovrel
