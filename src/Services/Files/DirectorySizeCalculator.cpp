#include "Services/Files/DirectorySizeCalculator.h"

#include "Platform/ParallelFileWalker.h"
#include "Services/Files/ScanThreads.h"

#include <QThreadPool>

#include <limits>
#include <numeric>

namespace tovrel::DirectorySizeCalculator {

qint64 fileSize(const FileEntry &entry)
{
    return std::max<qint64>(0, entry.allocatedSize.value_or(entry.logicalSize));
}

qint64 allocatedSize(const QString &path, std::stop_token stop, const DirectoryOpener &openDirectory)
{
    FileWalkOptions options;
    options.openDirectory = openDirectory;
    // Sizes name no path, so an entry whose name is not valid text still takes its space.
    options.includeUndecodableNames = true;
    options.pool = &ScanThreads::pool();
    options.maximumThreads = options.pool->maxThreadCount();
    // Saturate rather than wrap; no real volume comes near this.
    const auto add = [](qint64 total, qint64 size) {
        return size > std::numeric_limits<qint64>::max() - total ? std::numeric_limits<qint64>::max()
                                                                 : total + size;
    };
    // Each folder keeps one running total.
    const ParallelFileWalker::Visitor<qint64> visit =
        [&add](const FileEntry &entry, ParallelFileWalker::FolderNumber, std::vector<qint64> &totals) {
            if (entry.kind == FileKind::symlink)
                return WalkAction::skipChildren;
            // The root is measured whatever it is, unless it is a folder; below it only regular files count.
            if (entry.kind == FileKind::file || (entry.depth == 0 && entry.kind == FileKind::other)) {
                if (totals.empty())
                    totals.push_back(0);
                totals.front() = add(totals.front(), fileSize(entry));
            }
            return WalkAction::proceed;
        };
    const ParallelFileWalker::Walked<qint64> walked =
        ParallelFileWalker(std::move(options)).walk(QStringList{path}, visit, std::move(stop));
    return std::accumulate(walked.findings.cbegin(), walked.findings.cend(), qint64(0), add);
}

} // namespace tovrel::DirectorySizeCalculator
