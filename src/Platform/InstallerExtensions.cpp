#include "Platform/InstallerExtensions.h"

#include "Models/PathComponents.h"

namespace tovrel::InstallerExtensions {

bool isInstallerOrArchive(const QString &path)
{
    const QString extension = lowerCasedExtension(path);
    return extension == QLatin1String("dmg") || extension == QLatin1String("pkg") ||
           extension == QLatin1String("zip");
}

} // namespace tovrel::InstallerExtensions
