#pragma once

namespace tovrel::SystemTimeZone {

// Qt has the C library look at the time zone again for every local date it makes, and with TZ unset the
// library then checks the system's zone file each time, under Qt's lock: dating a hundred thousand files
// turns slow and serial. Naming that file in TZ, when TZ is unset, keeps the same zone and lets the
// library keep what it read; a change of the system's zone then counts from the next start.
// Call at the start of main, before any thread runs.
void keepForThisRun();

} // namespace tovrel::SystemTimeZone
