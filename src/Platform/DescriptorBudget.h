#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace tovrel {

// Descriptors that readers holding many files open at once share: the process's limit less a reserve for
// everything else it opens (folders being walked, files read one at a time, the window's own). A reader
// asks for as many as it would like and makes do with what it is given.
class DescriptorBudget
{
public:
    explicit DescriptorBudget(std::size_t capacity);
    DescriptorBudget(const DescriptorBudget &) = delete;
    DescriptorBudget &operator=(const DescriptorBudget &) = delete;

    // The budget of the whole process, from its descriptor limit when first asked for.
    static DescriptorBudget &shared();
    // What a process with this many descriptors at most lends out: a quarter of them, or 32, stay reserved;
    // never less than one.
    static std::size_t capacityUnder(std::size_t limit);

    std::size_t capacity() const { return m_capacity; }

    // Descriptors held until it goes.
    class Grant
    {
    public:
        Grant(DescriptorBudget &budget, std::size_t count) : m_budget(&budget), m_count(count) {}
        Grant(Grant &&other) noexcept;
        Grant &operator=(Grant &&) = delete;
        Grant(const Grant &) = delete;
        Grant &operator=(const Grant &) = delete;
        ~Grant();

        std::size_t count() const { return m_count; }

    private:
        DescriptorBudget *m_budget;
        std::size_t m_count;
    };

    // Waits until at least one descriptor is free, then takes as many as are free, up to `wanted` (at least
    // one). A holder never asks for more while it holds some, so the wait always ends.
    Grant take(std::size_t wanted);

private:
    void giveBack(std::size_t count);

    const std::size_t m_capacity;
    std::size_t m_free;
    std::mutex m_mutex;
    std::condition_variable m_freed;
};

} // namespace tovrel
