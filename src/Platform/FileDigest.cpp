#include "Platform/FileDigest.h"

#include "Platform/FileDescriptor.h"
#include "Platform/LongPath.h"
#include "Platform/NoAccessTimeOpen.h"
#include "Platform/Sha256.h"

#define XXH_STATIC_LINKING_ONLY // for XXH3_state_t on the stack
#include <xxhash.h>

#include <cerrno>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrel::FileDigest {

namespace {

class OpenedFile
{
public:
    // Reading for a digest must not make a file look recently used to the stale-file rule. O_NONBLOCK
    // keeps a FIFO put in the file's place from stalling the open. A path too long for one call is
    // opened relative to a folder on the way, so every file a walk reaches can be hashed.
    explicit OpenedFile(std::string_view path)
    {
        const LongPath place(QByteArray(path.data(), qsizetype(path.size())));
        if (place.isReachable())
            m_file = FileDescriptor(openWithoutAccessTime(place.folder(), place.rest(),
                                                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    }

    bool isWalkedFile(const FileIdentity &walked) const
    {
        struct stat status
        {
        };
        return m_file.isValid() && ::fstat(m_file.get(), &status) == 0 && S_ISREG(status.st_mode) &&
               static_cast<quint64>(status.st_dev) == walked.device &&
               static_cast<quint64>(status.st_ino) == walked.inode && status.st_size == walked.size;
    }
    int descriptor() const { return m_file.get(); }

private:
    FileDescriptor m_file;
};

ssize_t readOnce(const ReadFunction &read, int descriptor, void *buffer, std::size_t length)
{
    for (;;) {
        const ssize_t count = read ? read(descriptor, buffer, length) : ::read(descriptor, buffer, length);
        if (count >= 0 || errno != EINTR)
            return count;
    }
}

// Where the bytes are read to. Most files are small and hashed on a pool, so one buffer of up to 65,537 bytes
// per thread serves them; a larger one is the file's own, so no thread keeps a chunk of a megabyte.
class ReadBuffer
{
public:
    explicit ReadBuffer(std::size_t length)
    {
        constexpr std::size_t keptLength = 65'537;
        thread_local std::vector<char> kept;
        if (length > keptLength) {
            m_own = std::make_unique_for_overwrite<char[]>(length);
            m_data = m_own.get();
            return;
        }
        if (kept.size() < length)
            kept.resize(keptLength);
        m_data = kept.data();
    }
    char *data() const { return m_data; }

private:
    std::unique_ptr<char[]> m_own;
    char *m_data = nullptr;
};

class Xxh3
{
public:
    Xxh3() { XXH3_64bits_reset(&m_state); }
    bool update(const void *data, std::size_t length)
    {
        return XXH3_64bits_update(&m_state, data, length) == XXH_OK;
    }
    std::optional<quint64> finish() { return XXH3_64bits_digest(&m_state); }

private:
    XXH3_state_t m_state;
};

// Hashes exactly `wanted` bytes. With `toEnd`, also requires the end of the file right after them, so a file
// that grew since the walk is refused as firmly as one that shrank.
template <typename Hash>
auto hashBytes(std::string_view path, const FileIdentity &walked, qint64 wanted, bool toEnd,
               qint64 chunkBytes, const std::stop_token *stop, const ReadFunction &read)
    -> decltype(Hash().finish())
{
    OpenedFile file(path);
    if (!file.isWalkedFile(walked) || chunkBytes <= 0)
        return std::nullopt;
    if (toEnd && wanted > chunkBytes)
        ::posix_fadvise(file.descriptor(), 0, 0, POSIX_FADV_SEQUENTIAL);

    // One byte more than wanted lets a single read of a small file also find its end.
    const std::size_t bufferLength = static_cast<std::size_t>(std::min(chunkBytes, wanted + 1));
    const ReadBuffer readBuffer(bufferLength);
    char *const buffer = readBuffer.data();
    Hash hash;
    qint64 total = 0;
    for (;;) {
        if (stop != nullptr && stop->stop_requested())
            return std::nullopt;
        const qint64 room =
            toEnd ? static_cast<qint64>(bufferLength) : std::min<qint64>(bufferLength, wanted - total);
        if (room == 0)
            break;
        const ssize_t count = readOnce(read, file.descriptor(), buffer, static_cast<std::size_t>(room));
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            break;
        total += count;
        if (total > wanted || !hash.update(buffer, static_cast<std::size_t>(count)))
            return std::nullopt;
    }
    if (total != wanted)
        return std::nullopt;
    return hash.finish();
}

// The first byteLimit bytes, or the whole file when it is not longer.
template <typename Hash>
auto hashPrefix(std::string_view path, const FileIdentity &walked, qint64 byteLimit, const ReadFunction &read)
    -> decltype(Hash().finish())
{
    if (byteLimit <= 0)
        return std::nullopt;
    const bool wholeFile = walked.size <= byteLimit;
    return hashBytes<Hash>(path, walked, wholeFile ? walked.size : byteLimit, wholeFile, byteLimit, nullptr,
                           read);
}

} // namespace

std::optional<quint64> xxh3OfPrefix(std::string_view path, const FileIdentity &walked, qint64 byteLimit,
                                    const ReadFunction &read)
{
    return hashPrefix<Xxh3>(path, walked, byteLimit, read);
}

std::optional<Sha256Digest> sha256OfPrefix(std::string_view path, const FileIdentity &walked,
                                           qint64 byteLimit, const ReadFunction &read)
{
    return hashPrefix<Sha256>(path, walked, byteLimit, read);
}

std::optional<Sha256Digest> sha256OfContents(std::string_view path, const FileIdentity &walked,
                                             std::stop_token stop, const ReadFunction &read,
                                             qint64 chunkBytes)
{
    return hashBytes<Sha256>(path, walked, walked.size, true, chunkBytes, &stop, read);
}

} // namespace tovrel::FileDigest
