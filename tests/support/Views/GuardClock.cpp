/*
 * Replaces the clock that InputGuard reads; the manual clock's lambda captures its object, so the
 * destructor must install another before that object goes.
 */
#include "support/Views/GuardClock.h"

#include "Views/Components/InputGuard.h"

namespace tovrel::test {

void useHurriedGuardClock()
{
    InputGuard::setClock([reading = std::chrono::steady_clock::time_point()]() mutable {
        reading += std::chrono::seconds(1);
        return reading;
    });
}

ManualGuardClock::ManualGuardClock()
{
    InputGuard::setClock([this] { return m_now; });
}

ManualGuardClock::~ManualGuardClock()
{
    useHurriedGuardClock();
}

} // namespace tovrel::test
