#include "Services/Files/UserFolderWalk.h"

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
                                 entry.accessTimeNs, entry.modificationTimeNs, entry.statusChangeTimeNs,
                                 entry.birthTimeNs});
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

} // namespace tovrel
