#pragma once

#include <QString>

namespace tovrel::InstallerExtensions {

// Disk images, installer packages and zip archives: "dmg", "pkg", "zip" in any letter case.
bool isInstallerOrArchive(const QString &path);

} // namespace tovrel::InstallerExtensions
