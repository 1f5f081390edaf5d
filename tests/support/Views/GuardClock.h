#pragma once

#include <chrono>

namespace tovrel::test {

// The input guards' clock in view tests: each reading a second later than the one before, so that a
// guard a test does not look at never holds its clicks and keys back.
void useHurriedGuardClock();

// While it exists, the input guards' clock stands still until advanced.
class ManualGuardClock
{
public:
    ManualGuardClock();
    ~ManualGuardClock();

    ManualGuardClock(const ManualGuardClock &) = delete;
    ManualGuardClock &operator=(const ManualGuardClock &) = delete;

    void advance(std::chrono::milliseconds by) { m_now += by; }

private:
    std::chrono::steady_clock::time_point m_now;
};

} // namespace tovrel::test
