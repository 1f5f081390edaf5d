#pragma once

#include "Models/FileIdentity.h"
#include "Platform/Sha256.h"

#include <QtGlobal>

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <stop_token>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace tovrel {

class DescriptorBudget;

// Digests of file contents, read without following links and without touching access dates. A file that is
// no longer the walked one, cannot be read, or yields another byte count than its walked size gives no
// digest, so two different files can never share one because both failed alike. Paths are the bytes the file
// system holds.
namespace FileDigest {

// Files that could not be opened or read, counted across threads; a file gone or changed since the walk is
// not among them.
using UnreadableCount = std::atomic<qint64>;

// Behaves as ::read: bytes read, 0 at the end of the file, -1 with errno set on failure.
using ReadFunction = std::function<ssize_t(int descriptor, void *buffer, std::size_t length)>;

// XXH3 (64 bits) of the first byteLimit bytes: cheap, and good only for telling files apart, since equal
// bytes always give equal values but different ones may too. A file not longer than byteLimit is read whole.
std::optional<quint64> xxh3OfPrefix(std::string_view path, const FileIdentity &walked, qint64 byteLimit,
                                    const ReadFunction &read = {}, UnreadableCount *unreadable = nullptr);

// A file the walk found, by the bytes of its path.
struct WalkedPath
{
    std::string_view path;
    FileIdentity walked;
};

// Files with the same contents, by their places in the list given, in its order.
struct EqualFiles
{
    std::vector<std::size_t> files;
    Sha256Digest digest;
};

inline constexpr std::size_t sideBySideFileLimit = 64;
// Two chunks of this size (the one compared against and the one read) stay in a core's cache.
inline constexpr qint64 comparisonChunkBytes = 131'072;

// How files are compared; the defaults serve a scan.
struct Comparison
{
    ReadFunction read;
    qint64 chunkBytes = comparisonChunkBytes;
    std::size_t sideBySideLimit = sideBySideFileLimit;
    DescriptorBudget *budget = nullptr; // the process's when none
    UnreadableCount *unreadable = nullptr;
};

// The sets of two or more files with the same contents among the files given, with the SHA-256 of their
// contents: the sets and digests that the whole-file digest of each file would give. Files of one walked size
// are read side by side, chunk by chunk, as many at once as the descriptor budget grants (at most
// sideBySideLimit); a file joins a set only while its bytes equal the set's first file's and each set's bytes
// are hashed once. When all files of a size are read at once, a file left alone is read no further; when
// they take several turns, sets of different turns with equal digests are one. Every file is read once. Sets
// come in the order of their first file; a file that cannot be read whole as walked joins none; once a stop
// is requested (checked before every chunk), there are none.
std::vector<EqualFiles> equalContents(std::span<const WalkedPath> files, std::stop_token stop,
                                      const Comparison &comparison = {});

} // namespace FileDigest

} // namespace tovrel
