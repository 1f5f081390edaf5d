#include "Platform/DescriptorBudget.h"

#include <algorithm>
#include <utility>

#include <sys/resource.h>

namespace tovrel {

DescriptorBudget::DescriptorBudget(std::size_t capacity)
    : m_capacity(std::max<std::size_t>(capacity, 1)), m_free(m_capacity)
{}

DescriptorBudget &DescriptorBudget::shared()
{
    static DescriptorBudget budget([] {
        rlimit limit{};
        if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
            return capacityUnder(1024);
        return capacityUnder(std::size_t(limit.rlim_cur));
    }());
    return budget;
}

std::size_t DescriptorBudget::capacityUnder(std::size_t limit)
{
    const std::size_t reserve = std::max<std::size_t>(limit / 4, 32);
    return limit > reserve ? limit - reserve : 1;
}

DescriptorBudget::Grant::Grant(Grant &&other) noexcept
    : m_budget(other.m_budget), m_count(std::exchange(other.m_count, 0))
{}

DescriptorBudget::Grant::~Grant()
{
    if (m_count > 0)
        m_budget->giveBack(m_count);
}

DescriptorBudget::Grant DescriptorBudget::take(std::size_t wanted)
{
    std::unique_lock lock(m_mutex);
    m_freed.wait(lock, [this] { return m_free > 0; });
    const std::size_t count = std::min(std::max<std::size_t>(wanted, 1), m_free);
    m_free -= count;
    return Grant(*this, count);
}

void DescriptorBudget::giveBack(std::size_t count)
{
    {
        const std::lock_guard lock(m_mutex);
        m_free += count;
    }
    m_freed.notify_all();
}

} // namespace tovrel
