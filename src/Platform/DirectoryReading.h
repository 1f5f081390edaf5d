#pragma once

#include "Platform/FileEntry.h"
#include "Platform/NoAccessTimeOpen.h"

#include <QString>

#include <fcntl.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The steps both walks are made of: listing a folder, describing an entry, opening a folder.
namespace tovrel::DirectoryReading {

// The bytes of an absolute path as the file system holds them, without trailing slashes.
std::string nativePath(const QString &path);
// Where the last component of a native path begins; the root folder "/" is its own name.
std::size_t nameOffsetOf(const std::string &path);

// Whether a name decodes as UTF-8 without loss, so that its path as text names it and nothing else.
bool isDecodable(std::string_view name);

// statx flags for an entry below a root, and for a root, which may be followed when it is a link.
inline constexpr int entryStatFlags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT;
constexpr int rootStatFlags(bool followLink)
{
    return AT_NO_AUTOMOUNT | (followLink ? 0 : AT_SYMLINK_NOFOLLOW);
}

// Describes the item `name` in `folder` (any statx flags) into everything of `entry` but its path and depth;
// `entry.nativePath` and `entry.nameOffset` must already name it. Answers 0, or errno.
int describe(int folder, const char *name, int flags, FileEntry &entry);

// The names of a directory but "." and "..", in the order it lists them (hidden ones only when asked), each
// followed by a NUL in `names` and found at `offsets`. `buffer` is scratch space kept between calls.
// Answers 0, or the error that ended the listing early; the names read until then are kept.
struct Listing
{
    std::string names;
    std::vector<std::size_t> offsets;

    const char *name(std::size_t index) const { return names.c_str() + offsets[index]; }
    std::size_t size() const { return offsets.size(); }
};
int list(int folder, bool includeHidden, std::vector<char> &buffer, Listing &listing);

// Whether a folder just opened lies on a kernel file system, where a walk never goes. Such a file system can
// only begin at a root (no parent device) or where the device changes, so only there is it asked.
bool isKernelFolder(int folder, quint64 device, std::optional<quint64> parentDevice);

// Opens a directory below `folder` (or a path, with AT_FDCWD) for listing, without touching its access date.
int openDirectory(const OpenAtFunction &opener, int folder, const char *name, int extraFlags);

} // namespace tovrel::DirectoryReading
