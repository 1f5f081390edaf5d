#include "Platform/UserFileRoots.h"

#include "Platform/FileWalker.h"
#include "Platform/PathForms.h"

#include <algorithm>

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

std::vector<ScanRoot> distinctRoots(const QString &homeDirectory, const QStringList &customRoots)
{
    std::vector<ScanRoot> roots;
    for (const QString &root : existingRoots(homeDirectory, customRoots)) {
        const QString identity = rootIdentity(root);
        if (std::none_of(roots.cbegin(), roots.cend(),
                         [&](const ScanRoot &seen) { return seen.identity == identity; }))
            roots.push_back({root, identity});
    }
    return roots;
}

} // namespace tovrel::UserFileRoots
