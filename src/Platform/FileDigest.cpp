#include "Platform/FileDigest.h"

#include "Platform/FileDescriptor.h"
#include "Platform/LongPath.h"
#include "Platform/NoAccessTimeOpen.h"
#include "Platform/Sha256.h"

#include <cerrno>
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
    explicit OpenedFile(const QString &path)
    {
        const LongPath place(path);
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

// One buffer per thread: the hashing stages run on a pool, and most files are small.
char *threadBuffer(std::size_t length)
{
    thread_local std::vector<char> buffer;
    if (buffer.size() < length)
        buffer.resize(length);
    return buffer.data();
}

// Hashes exactly `wanted` bytes. With `toEnd`, also requires the end of the file right after them, so a file
// that grew since the walk is refused as firmly as one that shrank.
std::optional<QString> hashBytes(const QString &path, const FileIdentity &walked, qint64 wanted, bool toEnd,
                                 qint64 chunkBytes, const std::stop_token *stop, const ReadFunction &read)
{
    OpenedFile file(path);
    if (!file.isWalkedFile(walked) || chunkBytes <= 0)
        return std::nullopt;
    if (toEnd && wanted > chunkBytes)
        ::posix_fadvise(file.descriptor(), 0, 0, POSIX_FADV_SEQUENTIAL);

    // One byte more than wanted lets a single read of a small file also find its end.
    const std::size_t bufferLength = static_cast<std::size_t>(std::min(chunkBytes, wanted + 1));
    char *buffer = threadBuffer(bufferLength);
    Sha256 hash;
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

} // namespace

std::optional<QString> sha256OfPrefix(const QString &path, const FileIdentity &walked, qint64 byteLimit,
                                      const ReadFunction &read)
{
    if (byteLimit <= 0)
        return std::nullopt;
    const bool wholeFile = walked.size <= byteLimit;
    return hashBytes(path, walked, wholeFile ? walked.size : byteLimit, wholeFile, byteLimit, nullptr, read);
}

std::optional<QString> sha256OfContents(const QString &path, const FileIdentity &walked, std::stop_token stop,
                                        const ReadFunction &read, qint64 chunkBytes)
{
    return hashBytes(path, walked, walked.size, true, chunkBytes, &stop, read);
}

} // namespace tovrel::FileDigest
