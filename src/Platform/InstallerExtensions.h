#pragma once

#include <QString>

#include <string_view>

namespace tovrel::InstallerExtensions {

// Disk images, installer packages and zip archives: "dmg", "pkg", "zip" in any letter case.
bool isInstallerOrArchive(const QString &path);
// The same for a name as the file system holds it; only its extension is decoded.
bool isInstallerOrArchiveName(std::string_view nativeName);

} // namespace tovrel::InstallerExtensions
