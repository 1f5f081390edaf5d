/*
 * Judges by the extension alone whether a file is a dmg, pkg or zip; both entry points share one
 * comparison.
 */
#include "Platform/InstallerExtensions.h"

#include "Models/PathComponents.h"

namespace tovrel::InstallerExtensions {

namespace {

// The comparison is exact, so callers must pass the extension lower-cased and without its dot.
bool isInstallerExtension(const QString &lowerCased)
{
    return lowerCased == QLatin1String("dmg") || lowerCased == QLatin1String("pkg") ||
           lowerCased == QLatin1String("zip");
}

} // namespace

bool isInstallerOrArchive(const QString &path)
{
    return isInstallerExtension(lowerCasedExtension(path));
}

bool isInstallerOrArchiveName(std::string_view nativeName)
{
    // As lowerCasedExtension: after the last dot, unless the name begins with it.
    const std::size_t dot = nativeName.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return false;
    // "a.tar.ZIP" gives "ZIP", lower-cased below; "notes." gives an empty extension, which matches
    // nothing.
    const std::string_view extension = nativeName.substr(dot + 1);
    return isInstallerExtension(QString::fromUtf8(extension.data(), qsizetype(extension.size())).toLower());
}

} // namespace tovrel::InstallerExtensions
