#pragma once

#include "Platform/FileEntry.h"
#include "Platform/ParallelFileWalker.h"
#include "Services/Files/DirectorySizeCalculator.h"

#include <optional>
#include <string>

namespace tovrel {

// What the date rules read of a file a walk found: its name in its folder, its size on disk and its own
// dates.
struct DatedFileRecord
{
    std::string name;
    ParallelFileWalker::FolderNumber folder = 0;
    qint64 size = 0;
    qint64 accessTimeNs = 0;
    qint64 modificationTimeNs = 0;
    std::optional<qint64> birthTimeNs;

    static DatedFileRecord of(const FileEntry &entry, ParallelFileWalker::FolderNumber folder)
    {
        return {std::string(entry.nativeName()),
                folder,
                DirectorySizeCalculator::fileSize(entry),
                entry.accessTimeNs,
                entry.modificationTimeNs,
                entry.birthTimeNs};
    }
};

} // namespace tovrel
