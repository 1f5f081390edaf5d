#pragma once

#include <QString>

namespace tovrel::BuildSettings {

// Settings chosen when the program is built (CMake cache entries of the same names); each is empty
// unless the build sets it.

// TOVREL_WEBSITE_URL: the maker's web site, base of two Help menu links.
QString websiteURL();
// TOVREL_ISSUE_TRACKER_URL: the project's page on its issue tracker, base of "Report a Problem…".
QString issueTrackerURL();
// TOVREL_UPDATE_PUBLIC_KEY: the update framework's public signing key; without one no update commands
// are offered.
QString updatePublicKey();

} // namespace tovrel::BuildSettings
