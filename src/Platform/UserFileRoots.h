#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace tovrel::UserFileRoots {

// "Downloads", "Desktop", "Documents" and "Movies" of the home folder, in this order.
QStringList defaultRoots(const QString &homeDirectory);

// The default roots followed by the custom ones in their order, keeping only those where something
// exists (a link counts by what it points to).
QStringList existingRoots(const QString &homeDirectory, const QStringList &customRoots);

// The path by which a root is recognised when it is named twice or reached once through a link.
QString rootIdentity(const QString &root);

struct ScanRoot
{
    QString path;
    QString identity; // where it really lies
};

// The existing roots in their order, each once: a root with the identity of an earlier one is left out.
std::vector<ScanRoot> distinctRoots(const QString &homeDirectory, const QStringList &customRoots);

} // namespace tovrel::UserFileRoots
