#pragma once

#include <QString>

namespace tovrel {

// The sort button of the Apps and Files shelves: three orders, each in its default direction, taken in
// turn. A screen maps its view model's orders onto these; an order it never sets counts as the first.
enum class ShelfSort {
    largestFirst,
    longestUnused,
    byName,
};

// "Largest first", "Longest unused", "By name".
QString title(ShelfSort sort);

// Largest first, then longest unused, then by name, then largest first again.
ShelfSort next(ShelfSort sort);

} // namespace tovrel
