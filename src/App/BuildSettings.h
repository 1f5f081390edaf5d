#pragma once

#include <QString>

namespace tovrel::BuildSettings {

// Settings chosen when the program is built (the project's version and CMake cache entries of the same
// names); the addresses and the key are empty unless the build sets them.

// TOVREL_WEBSITE_URL: the maker's web site, base of two Help menu links.
QString websiteURL();
// TOVREL_ISSUE_TRACKER_URL: the project's page on its issue tracker, base of "Report a Problem…".
QString issueTrackerURL();
// The project's version, such as "0.1.0".
QString shortVersion();
// TOVREL_BUILD_NUMBER: the number of this build, "1" unless the build sets it.
QString buildNumber();
// TOVREL_UPDATE_PUBLIC_KEY: the update framework's public signing key; without one no update commands
// are offered.
QString updatePublicKey();

} // namespace tovrel::BuildSettings
