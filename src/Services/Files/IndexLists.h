#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tovrel {

// Many short lists of indices (files of one size, of one digest) kept one after another in one array, so a
// hundred thousand of them cost two allocations rather than one each.
class IndexLists
{
public:
    using Index = std::uint32_t;

    std::size_t size() const { return m_ends.size(); }
    bool empty() const { return m_ends.empty(); }

    std::span<const Index> operator[](std::size_t list) const
    {
        const std::size_t begin = list == 0 ? 0 : m_ends[list - 1];
        return std::span<const Index>(m_items).subspan(begin, m_ends[list] - begin);
    }

    void append(std::span<const Index> list)
    {
        m_items.insert(m_items.end(), list.begin(), list.end());
        m_ends.push_back(m_items.size());
    }

    // Every index of every list, in order.
    const std::vector<Index> &all() const { return m_items; }

private:
    std::vector<Index> m_items;
    std::vector<std::size_t> m_ends;
};

} // namespace tovrel
