#include "Services/Files/UserFolderWalk.h"

#include "Platform/DirectoryReading.h"
#include "Services/Files/DirectorySizeCalculator.h"
#include "Services/Files/ScanThreads.h"

#include <QThreadPool>

#include <atomic>

namespace tovrel {

UserFolderWalk::Found UserFolderWalk::walk(const QString &homeDirectory, const QStringList &customRoots,
                                           const std::vector<Reader> &readers, std::stop_token stop,
                                           const DirectoryOpener &openDirectory)
{
    Found found;
    found.roots = UserFileRoots::distinctRoots(homeDirectory, customRoots);

    FileWalkOptions options;
    options.includeHidden = false;
    options.descendIntoPackages = false;
    options.followRootSymlink = true;
    options.openDirectory = openDirectory;
    options.pool = &ScanThreads::pool();
    options.maximumThreads = options.pool->maxThreadCount();

    std::atomic<qint64> fileCount = 0;
    std::atomic<qint64> unreadableCount = 0;
    const ParallelFileWalker::Visitor<WalkedFile> visit =
        [&](const FileEntry &entry, ParallelFileWalker::FolderNumber folder, std::vector<WalkedFile> &files) {
            if (entry.depth == 0) {
                if (entry.kind == FileKind::directory)
                    return WalkAction::proceed;
                unreadableCount.fetch_add(
                    1, std::memory_order_relaxed); // a root that is no folder cannot be listed
                return WalkAction::skipChildren;
            }
            if (entry.kind == FileKind::symlink || entry.isPackage)
                return WalkAction::skipChildren;
            if (entry.kind != FileKind::file)
                return WalkAction::proceed;
            fileCount.fetch_add(1, std::memory_order_relaxed);
            unsigned keptBy = 0;
            for (std::size_t reader = 0; reader < readers.size(); ++reader) {
                if (readers[reader](entry))
                    keptBy |= 1U << reader;
            }
            if (keptBy != 0)
                files.push_back({std::string(entry.nativeName()), folder, keptBy, entry.logicalSize,
                                 DirectorySizeCalculator::fileSize(entry), entry.device, entry.inode,
                                 entry.accessTimeNs, entry.modificationTimeNs, entry.birthTimeNs});
            return WalkAction::proceed;
        };
    const ParallelFileWalker::ErrorHandler<WalkedFile> onError = [&](const QString &, int,
                                                                     std::vector<WalkedFile> &) {
        unreadableCount.fetch_add(1, std::memory_order_relaxed);
    };
    QStringList rootPaths;
    for (const UserFileRoots::ScanRoot &root : found.roots)
        rootPaths.append(root.path);
    ParallelFileWalker::Walked<WalkedFile> walked =
        ParallelFileWalker(std::move(options)).walk(rootPaths, visit, std::move(stop), onError);
    found.outcome = walked.outcome;
    found.folders = std::move(walked.folders);
    found.files = std::move(walked.findings);
    found.fileCount = fileCount;
    found.unreadableCount = unreadableCount;
    return found;
}

std::vector<std::pair<QString, const WalkedFile *>> UserFolderWalk::Found::keptBelow(const QStringList &named,
                                                                                     int reader) const
{
    std::vector<std::vector<const WalkedFile *>> byRoot(roots.size());
    for (const WalkedFile &file : files) {
        if (isKeptBy(file, reader))
            byRoot[folders.rootOf(file.folder)].push_back(&file);
    }
    std::vector<std::pair<QString, const WalkedFile *>> kept;
    for (const QString &root : named) {
        const QString identity = UserFileRoots::rootIdentity(root);
        std::size_t walkedRoot = 0;
        while (walkedRoot < roots.size() && roots[walkedRoot].identity != identity)
            ++walkedRoot;
        if (walkedRoot == roots.size())
            continue;
        // The roots are the walk's first folders; below another name, each file keeps what follows the
        // walked root's path.
        const bool renamed = roots[walkedRoot].path != root;
        const std::string namedPrefix = DirectoryReading::nativePath(root);
        for (const WalkedFile *file : byRoot[walkedRoot]) {
            if (!renamed) {
                kept.emplace_back(pathOf(*file), file);
                continue;
            }
            const std::string path = namedPrefix + folders.pathBelowRoot(file->folder, file->name);
            kept.emplace_back(QString::fromUtf8(path.data(), qsizetype(path.size())), file);
        }
    }
    return kept;
}

} // namespace tovrel
