#pragma once

#include "Platform/FileEntry.h"
#include "Platform/FileWalker.h"

#include <QString>

#include <stop_token>

namespace tovrel::DirectorySizeCalculator {

// Bytes on disk of a file, a bundle or a folder tree: the sum of the allocated sizes of the regular files
// at any depth, hidden ones and bundle contents included. A symbolic link measures 0 and is never
// followed; a missing or unreadable item measures 0; unreadable subfolders are passed over. A file linked
// from several places counts at every place. A cancelled walk answers what it has counted so far.
// `openDirectory` lets tests refuse folders.
qint64 allocatedSize(const QString &path, std::stop_token stop = {},
                     const DirectoryOpener &openDirectory = {});

// The size of one described item: allocated when the file system reports it, else logical.
qint64 fileSize(const FileEntry &entry);

} // namespace tovrel::DirectorySizeCalculator
