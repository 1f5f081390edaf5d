#pragma once

#include "Platform/Sha256.h"

#include <QtGlobal>

#include <cstddef>
#include <functional>
#include <optional>
#include <stop_token>
#include <string_view>

#include <sys/types.h>

namespace tovrel {

// The file a walk found: a digest is taken only while the opened file is still this one.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;

    bool operator==(const FileIdentity &) const = default;
};

// Digests of file contents, read without following links and without touching access dates. A file that is
// no longer the walked one, cannot be read, or yields another byte count than its walked size gives no
// digest, so two different files can never share one because both failed alike. Paths are the bytes the file
// system holds.
namespace FileDigest {

// Behaves as ::read: bytes read, 0 at the end of the file, -1 with errno set on failure.
using ReadFunction = std::function<ssize_t(int descriptor, void *buffer, std::size_t length)>;

inline constexpr qint64 fullDigestChunkBytes = 1'048'576;

// XXH3 (64 bits) of the first byteLimit bytes: cheap, and good only for telling files apart, since equal
// bytes always give equal values but different ones may too. A file not longer than byteLimit is read whole.
std::optional<quint64> xxh3OfPrefix(std::string_view path, const FileIdentity &walked, qint64 byteLimit,
                                    const ReadFunction &read = {});

// SHA-256 of the first byteLimit bytes; a file not longer than that is read once, whole, and its prefix
// digest is its full digest.
std::optional<Sha256Digest> sha256OfPrefix(std::string_view path, const FileIdentity &walked,
                                           qint64 byteLimit, const ReadFunction &read = {});

// SHA-256 of the whole file, read in chunks; none once a stop is requested (checked before every chunk).
std::optional<Sha256Digest> sha256OfContents(std::string_view path, const FileIdentity &walked,
                                             std::stop_token stop, const ReadFunction &read = {},
                                             qint64 chunkBytes = fullDigestChunkBytes);

} // namespace FileDigest

} // namespace tovrel
