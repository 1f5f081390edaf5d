#include "Platform/FileDigest.h"

#include "Platform/FileDescriptor.h"
#include "Platform/LongPath.h"
#include "Platform/NoAccessTimeOpen.h"
#include "Platform/Sha256.h"

#define XXH_STATIC_LINKING_ONLY // for XXH3_state_t on the stack
#include <xxhash.h>

#include <QHash>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <numeric>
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

// Fills the buffer unless the file ends or a read fails first.
bool readExactly(const ReadFunction &read, int descriptor, char *buffer, std::size_t length)
{
    for (std::size_t total = 0; total < length;) {
        const ssize_t count = readOnce(read, descriptor, buffer + total, length - total);
        if (count <= 0)
            return false;
        total += static_cast<std::size_t>(count);
    }
    return true;
}

bool isAtEnd(const ReadFunction &read, int descriptor)
{
    char byte = 0;
    return readOnce(read, descriptor, &byte, 1) == 0;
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

namespace {

// Each file hashed on its own, the sets made of equal digests.
std::vector<EqualFiles> equalDigests(std::span<const WalkedPath> files, std::stop_token stop,
                                     const ReadFunction &read, qint64 chunkBytes)
{
    std::vector<EqualFiles> sets;
    QHash<Sha256Digest, std::size_t> setOfDigest;
    for (std::size_t file = 0; file < files.size(); ++file) {
        const std::optional<Sha256Digest> digest =
            sha256OfContents(files[file].path, files[file].walked, stop, read, chunkBytes);
        if (!digest)
            continue;
        const auto found = setOfDigest.constFind(*digest);
        if (found == setOfDigest.constEnd()) {
            setOfDigest.insert(*digest, sets.size());
            sets.push_back({{file}, *digest});
        } else {
            sets[*found].files.push_back(file);
        }
    }
    if (stop.stop_requested())
        return {};
    std::erase_if(sets, [](const EqualFiles &set) { return set.files.size() < 2; });
    return sets;
}

} // namespace

std::vector<EqualFiles> equalContents(std::span<const WalkedPath> files, std::stop_token stop,
                                      const ReadFunction &read, qint64 chunkBytes,
                                      std::size_t sideBySideLimit)
{
    if (files.size() < 2 || chunkBytes <= 0)
        return {};
    const qint64 size = files.front().walked.size;
    if (files.size() > sideBySideLimit ||
        std::any_of(files.begin(), files.end(),
                    [size](const WalkedPath &file) { return file.walked.size != size; }))
        return equalDigests(files, stop, read, chunkBytes);

    // The chunk shrinks as files are added, so that a few megabytes serve any number of them.
    constexpr qint64 chunkBudgetBytes = 4 * 1'048'576;
    constexpr qint64 smallestChunkBytes = 65'536;
    const qint64 chunk =
        std::min({chunkBytes, std::max(smallestChunkBytes, chunkBudgetBytes / qint64(files.size())),
                  std::max<qint64>(size, 1)});

    struct Reader
    {
        std::size_t file;
        OpenedFile opened;
        std::unique_ptr<char[]> bytes;
    };
    std::vector<Reader> readers;
    readers.reserve(files.size());
    for (std::size_t file = 0; file < files.size(); ++file) {
        OpenedFile opened(files[file].path);
        if (!opened.isWalkedFile(files[file].walked))
            continue;
        if (size > chunk)
            ::posix_fadvise(opened.descriptor(), 0, 0, POSIX_FADV_SEQUENTIAL);
        readers.push_back(
            {file, std::move(opened), std::make_unique_for_overwrite<char[]>(std::size_t(chunk))});
    }

    // Files whose bytes so far are equal, led by the first of them, and the digest of those bytes.
    struct Set
    {
        std::vector<std::size_t> readers;
        Sha256 hash;
    };
    std::vector<Set> sets;
    if (readers.size() >= 2) {
        std::vector<std::size_t> all(readers.size());
        std::iota(all.begin(), all.end(), std::size_t(0));
        sets.push_back({std::move(all), Sha256()});
    }
    for (qint64 done = 0; done < size && !sets.empty();) {
        if (stop.stop_requested())
            return {};
        const std::size_t length = std::size_t(std::min(chunk, size - done));
        std::vector<Set> next;
        for (Set &set : sets) {
            std::vector<std::vector<std::size_t>> parts;
            for (const std::size_t each : set.readers) {
                const Reader &reader = readers[each];
                if (!readExactly(read, reader.opened.descriptor(), reader.bytes.get(), length))
                    continue;
                const auto part = std::find_if(parts.begin(), parts.end(), [&](const auto &part) {
                    return std::memcmp(readers[part.front()].bytes.get(), reader.bytes.get(), length) == 0;
                });
                if (part == parts.end())
                    parts.push_back({each});
                else
                    part->push_back(each);
            }
            // A file left alone can be nobody's duplicate: it is read no further.
            std::erase_if(parts, [](const auto &part) { return part.size() < 2; });
            for (std::size_t p = 0; p < parts.size(); ++p) {
                Sha256 hash = p + 1 == parts.size() ? std::move(set.hash) : Sha256(set.hash);
                hash.update(readers[parts[p].front()].bytes.get(), length);
                next.push_back({std::move(parts[p]), std::move(hash)});
            }
        }
        sets = std::move(next);
        done += qint64(length);
    }

    std::vector<EqualFiles> equal;
    for (Set &set : sets) {
        // A file that grew since the walk is refused, as one that shrank.
        std::erase_if(set.readers,
                      [&](std::size_t each) { return !isAtEnd(read, readers[each].opened.descriptor()); });
        if (set.readers.size() < 2)
            continue;
        const std::optional<Sha256Digest> digest = set.hash.finish();
        if (!digest)
            continue;
        EqualFiles found{{}, *digest};
        for (const std::size_t each : set.readers)
            found.files.push_back(readers[each].file);
        equal.push_back(std::move(found));
    }
    std::sort(equal.begin(), equal.end(),
              [](const EqualFiles &a, const EqualFiles &b) { return a.files.front() < b.files.front(); });
    return equal;
}

} // namespace tovrel::FileDigest
