#pragma once

#include <QString>

namespace tovrel::InstallerExtensions {

// The extension of the last path component, lower-cased: the text after its last dot, none for a name
// without one or one that only begins with a dot.
QString lowerCasedExtension(const QString &path);

// Disk images, installer packages and zip archives: "dmg", "pkg", "zip" in any letter case.
bool isInstallerOrArchive(const QString &path);

} // namespace tovrel::InstallerExtensions
