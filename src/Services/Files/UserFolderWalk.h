#pragma once

#include "Models/FileIdentity.h"
#include "Platform/BlockList.h"
#include "Platform/FileWalker.h"
#include "Platform/ParallelFileWalker.h"
#include "Platform/UserFileRoots.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace tovrel {

// What the file scans read of a regular file the walk of the user folders found: its name in its folder,
// its sizes, its identity and its own dates; and which of the walk's readers kept it. One record per file,
// which the scans read where it lies.
struct WalkedFile
{
    std::string name;
    ParallelFileWalker::FolderNumber folder = 0;
    unsigned readers = 0; // bit n: kept by reader n
    qint64 logicalSize = 0;
    qint64 size = 0; // on disk, as folder sizes count it
    quint64 device = 0;
    quint64 inode = 0;
    qint64 accessTimeNs = 0;
    qint64 modificationTimeNs = 0;
    qint64 statusChangeTimeNs = 0; // with the device, inode, size and modification time: the file as seen
    std::optional<qint64> birthTimeNs;

    FileIdentity identity() const
    {
        return {device, inode, logicalSize, modificationTimeNs, statusChangeTimeNs};
    }
};

// One walk of the user's folders (the default ones and those the user added, each place once) that the
// old-files, duplicate and old-installer scans read together: visible entries only, never into a bundle or
// through a link below a root, a root that is a link followed. Each reader keeps the files it wants by its
// own rules; a file no reader keeps is not remembered.
class UserFolderWalk
{
public:
    using Reader = std::function<bool(const FileEntry &file)>;

    struct Found
    {
        // Finished, or cancelled with what was found until then.
        WalkOutcome outcome = WalkOutcome::finished;
        std::vector<UserFileRoots::ScanRoot> roots; // walked, in order; a folder's root is its place here
        ParallelFileWalker::Folders folders;
        BlockList<WalkedFile> files; // in walk order
        qint64 fileCount = 0;        // regular files seen
        qint64 unreadableCount = 0;  // folders and entries that could not be read, roots that are no folder

        bool isKeptBy(const WalkedFile &file, int reader) const { return (file.readers >> reader) & 1U; }
        QString pathOf(const WalkedFile &file) const { return folders.textPathOf(file.folder, file.name); }
    };

    // At most 32 readers. The folders opener stands in for the system's in tests.
    static Found walk(const QString &homeDirectory, const QStringList &customRoots,
                      const std::vector<Reader> &readers, std::stop_token stop,
                      const DirectoryOpener &openDirectory = {});
};

} // namespace tovrel
