#pragma once

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <functional>
#include <optional>
#include <stop_token>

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

// SHA-256 digests of file contents, read without following links and without touching access dates.
// A file that is no longer the walked one, cannot be read, or yields another byte count than its walked
// size gives no digest, so two different files can never share one because both failed alike.
namespace FileDigest {

// Behaves as ::read: bytes read, 0 at the end of the file, -1 with errno set on failure.
using ReadFunction = std::function<ssize_t(int descriptor, void *buffer, std::size_t length)>;

inline constexpr qint64 fullDigestChunkBytes = 1'048'576;

// Digest of the first byteLimit bytes; a file not longer than that is read once, whole, and its prefix
// digest is its full digest.
std::optional<QString> sha256OfPrefix(const QString &path, const FileIdentity &walked, qint64 byteLimit,
                                      const ReadFunction &read = {});

// Digest of the whole file, read in chunks; none once a stop is requested (checked before every chunk).
std::optional<QString> sha256OfContents(const QString &path, const FileIdentity &walked, std::stop_token stop,
                                        const ReadFunction &read = {},
                                        qint64 chunkBytes = fullDigestChunkBytes);

} // namespace FileDigest

} // namespace tovrel
