#pragma once

#include <QString>

#include <algorithm>
#include <array>

namespace tovrel {

// The sort button of the Apps and Files shelves: three orders, each in its default direction, taken in
// turn: largest first, longest unused, by name, and round again.
enum class ShelfSort {
    largestFirst,
    longestUnused,
    byName,
};

// "Largest first", "Longest unused", "By name".
QString title(ShelfSort sort);

ShelfSort next(ShelfSort sort);

// A screen's orders for the three steps, in the order of ShelfSort. An order the button never sets
// counts as the first step.
template <typename Order> using ShelfSortOrders = std::array<Order, 3>;

template <typename Order> ShelfSort shelfSort(const ShelfSortOrders<Order> &orders, Order order)
{
    const auto found = std::find(orders.cbegin(), orders.cend(), order);
    return found == orders.cend() ? ShelfSort::largestFirst : static_cast<ShelfSort>(found - orders.cbegin());
}

template <typename Order> Order nextOrder(const ShelfSortOrders<Order> &orders, Order order)
{
    return orders[static_cast<std::size_t>(next(shelfSort(orders, order)))];
}

} // namespace tovrel
