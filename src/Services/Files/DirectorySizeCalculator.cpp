#include "Services/Files/DirectorySizeCalculator.h"

#include <limits>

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
    qint64 total = 0;
    const auto visit = [&total](const FileEntry &entry) {
        if (entry.kind == FileKind::symlink) {
            return WalkAction::skipChildren;
        }
        // The root is measured whatever it is, unless it is a folder; below it only regular files count.
        if (entry.kind == FileKind::file || (entry.depth == 0 && entry.kind == FileKind::other)) {
            const qint64 size = fileSize(entry);
            // Saturate rather than wrap; no real volume comes near this.
            total = size > std::numeric_limits<qint64>::max() - total ? std::numeric_limits<qint64>::max()
                                                                      : total + size;
        }
        return WalkAction::proceed;
    };
    FileWalker(std::move(options)).walk(path, visit, std::move(stop));
    return total;
}

} // namespace tovrel::DirectorySizeCalculator
