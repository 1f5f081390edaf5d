#include "support/ScopedTimeZone.h"

#include <QtGlobal>

#include <ctime>

namespace tovrel::test {

ScopedTimeZone::ScopedTimeZone(const QByteArray &rule)
    : m_saved(qgetenv("TZ")), m_wasSet(qEnvironmentVariableIsSet("TZ"))
{
    qputenv("TZ", rule);
    ::tzset();
}

ScopedTimeZone::~ScopedTimeZone()
{
    if (m_wasSet) {
        qputenv("TZ", m_saved);
    } else {
        qunsetenv("TZ");
    }
    ::tzset();
}

} // namespace tovrel::test
