#include "Platform/UserFileRoots.h"

#include "Platform/FileWalker.h"
#include "Platform/PathForms.h"

namespace tovrel::UserFileRoots {

QStringList defaultRoots(const QString &homeDirectory)
{
    QStringList roots;
    for (const char *name : {"Downloads", "Desktop", "Documents", "Movies"})
        roots.append(homeDirectory + QLatin1Char('/') + QLatin1String(name));
    return roots;
}

QStringList existingRoots(const QString &homeDirectory, const QStringList &customRoots)
{
    QStringList roots;
    for (const QString &root : defaultRoots(homeDirectory) + customRoots) {
        if (FileWalker::entryAt(root, true))
            roots.append(root);
    }
    return roots;
}

QString rootIdentity(const QString &root)
{
    return PathForms::resolved(PathForms::standardized(root));
}

} // namespace tovrel::UserFileRoots
