#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace tovrel {

// A sequence that grows a block of 1,024 items at a time and never moves what it holds: filling it from
// other containers that are let go as it fills holds no item twice but for one block, and a pointer to an
// item stays good while the list lives.
template <typename T> class BlockList
{
    static constexpr std::size_t blockShift = 10;
    static constexpr std::size_t blockSize = std::size_t(1) << blockShift;

public:
    template <typename Item> class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = Item *;
        using reference = Item &;

        Iterator() = default;
        reference operator*() const { return (*m_blocks)[m_index >> blockShift][m_index & (blockSize - 1)]; }
        pointer operator->() const { return &**this; }
        Iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++m_index;
            return before;
        }
        bool operator==(const Iterator &other) const { return m_index == other.m_index; }

    private:
        friend class BlockList;
        using Blocks = std::conditional_t<std::is_const_v<Item>, const std::vector<std::vector<T>>,
                                          std::vector<std::vector<T>>>;
        Iterator(Blocks *blocks, std::size_t index) : m_blocks(blocks), m_index(index) {}

        Blocks *m_blocks = nullptr;
        std::size_t m_index = 0;
    };
    using iterator = Iterator<T>;
    using const_iterator = Iterator<const T>;
    using value_type = T;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    T &operator[](std::size_t index) { return m_blocks[index >> blockShift][index & (blockSize - 1)]; }
    const T &operator[](std::size_t index) const
    {
        return m_blocks[index >> blockShift][index & (blockSize - 1)];
    }
    T &front() { return (*this)[0]; }
    const T &front() const { return (*this)[0]; }

    void push_back(T item)
    {
        if (m_size % blockSize == 0) {
            m_blocks.emplace_back();
            m_blocks.back().reserve(blockSize);
        }
        m_blocks.back().push_back(std::move(item));
        ++m_size;
    }

    iterator begin() { return {&m_blocks, 0}; }
    iterator end() { return {&m_blocks, m_size}; }
    const_iterator begin() const { return {&m_blocks, 0}; }
    const_iterator end() const { return {&m_blocks, m_size}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

private:
    std::vector<std::vector<T>> m_blocks;
    std::size_t m_size = 0;
};

} // namespace tovrel
