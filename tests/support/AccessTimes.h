#pragma once

#include <QString>

namespace tovrel::test {

// Whether a plain read of a file in `folder` moves the file's access time there (an access time older
// than the modification time, which relatime refreshes too). On a file system mounted "noatime" no read
// ever does, so a test that the code leaves access times alone would pass without proving anything.
bool plainReadsMoveAccessTimes(const QString &folder);

// Why such a test is skipped.
inline constexpr const char *accessTimesStandStill =
    "a plain read does not move access times on this file system (mounted noatime?), so leaving them "
    "alone proves nothing here";

} // namespace tovrel::test
