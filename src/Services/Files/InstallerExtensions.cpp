#include "Services/Files/InstallerExtensions.h"

#include "Models/PathComponents.h"

namespace tovrel::InstallerExtensions {

QString lowerCasedExtension(const QString &path)
{
    const QString name = lastPathComponent(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.mid(dot + 1).toLower() : QString();
}

bool isInstallerOrArchive(const QString &path)
{
    const QString extension = lowerCasedExtension(path);
    return extension == QLatin1String("dmg") || extension == QLatin1String("pkg") ||
           extension == QLatin1String("zip");
}

} // namespace tovrel::InstallerExtensions
