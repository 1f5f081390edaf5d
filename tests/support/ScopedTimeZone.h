#pragma once

#include <QByteArray>

namespace tovrel::test {

// Puts the process in the time zone `rule` (a TZ value: a zone name or a rule written out, which needs
// no zone database) while it lives, then back in the zone it had.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const QByteArray &rule);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    QByteArray m_saved;
    bool m_wasSet;
};

} // namespace tovrel::test
