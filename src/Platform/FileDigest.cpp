#include "Platform/FileDigest.h"

#include "Platform/DescriptorBudget.h"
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
        if (!m_file.isValid())
            m_openError = errno;
    }

    // The process (or the system) had no descriptor to spare for it.
    bool lackedDescriptor() const { return m_openError == EMFILE || m_openError == ENFILE; }
    // Not opened though it was there: no permission, no descriptor, a failing disk. A file gone or turned
    // into a link since the walk was not skipped but changed.
    bool wasUnreadable() const
    {
        return !m_file.isValid() && m_openError != ENOENT && m_openError != ENOTDIR && m_openError != ELOOP;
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
    int m_openError = 0;
};

void count(UnreadableCount *unreadable)
{
    if (unreadable != nullptr)
        unreadable->fetch_add(1, std::memory_order_relaxed);
}

ssize_t readOnce(const ReadFunction &read, int descriptor, void *buffer, std::size_t length)
{
    for (;;) {
        const ssize_t count = read ? read(descriptor, buffer, length) : ::read(descriptor, buffer, length);
        if (count >= 0 || errno != EINTR)
            return count;
    }
}

// Where the bytes are read to. Most files are small and hashed on a pool, so one buffer of up to 65,537 bytes
// per thread serves them; a longer prefix reads into a buffer of its own, so no thread keeps a large one.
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

// XXH3 of exactly `wanted` bytes, read in chunks of up to chunkBytes. With `toEnd`, also requires the end of
// the file right after them, so a file that grew since the walk is refused as firmly as one that shrank.
std::optional<quint64> xxh3OfBytes(std::string_view path, const FileIdentity &walked, qint64 wanted,
                                   bool toEnd, qint64 chunkBytes, const ReadFunction &read,
                                   UnreadableCount *unreadable)
{
    if (chunkBytes <= 0)
        return std::nullopt;
    OpenedFile file(path);
    if (file.wasUnreadable())
        count(unreadable);
    if (!file.isWalkedFile(walked))
        return std::nullopt;

    // One byte more than wanted lets a single read of a small file also find its end.
    const std::size_t bufferLength = static_cast<std::size_t>(std::min(chunkBytes, wanted + 1));
    const ReadBuffer readBuffer(bufferLength);
    char *const buffer = readBuffer.data();
    Xxh3 hash;
    qint64 total = 0;
    for (;;) {
        const qint64 room =
            toEnd ? static_cast<qint64>(bufferLength) : std::min<qint64>(bufferLength, wanted - total);
        if (room == 0)
            break;
        const ssize_t got = readOnce(read, file.descriptor(), buffer, static_cast<std::size_t>(room));
        if (got < 0) {
            count(unreadable);
            return std::nullopt;
        }
        if (got == 0)
            break;
        total += got;
        if (total > wanted || !hash.update(buffer, static_cast<std::size_t>(got)))
            return std::nullopt;
    }
    if (total != wanted)
        return std::nullopt;
    return hash.finish();
}

enum class ReadOutcome { filled, ended, failed };

// Fills the buffer unless the file ends or a read fails first.
ReadOutcome readExactly(const ReadFunction &read, int descriptor, char *buffer, std::size_t length)
{
    for (std::size_t total = 0; total < length;) {
        const ssize_t count = readOnce(read, descriptor, buffer + total, length - total);
        if (count <= 0)
            return count == 0 ? ReadOutcome::ended : ReadOutcome::failed;
        total += static_cast<std::size_t>(count);
    }
    return ReadOutcome::filled;
}

bool isAtEnd(const ReadFunction &read, int descriptor)
{
    char byte = 0;
    return readOnce(read, descriptor, &byte, 1) == 0;
}

} // namespace

std::optional<quint64> xxh3OfPrefix(std::string_view path, const FileIdentity &walked, qint64 byteLimit,
                                    const ReadFunction &read, UnreadableCount *unreadable)
{
    if (byteLimit <= 0)
        return std::nullopt;
    const bool wholeFile = walked.size <= byteLimit;
    return xxh3OfBytes(path, walked, wholeFile ? walked.size : byteLimit, wholeFile, byteLimit, read,
                       unreadable);
}

namespace {

// Chunks of the calling thread's comparisons, kept from one list to the next: a few buffers of a size that
// fits the processor's cache, whose pages stay mapped. A comparison needs one per set of equal chunks it
// holds at once and one to read into; more than a few are let go again.
class ChunkBuffers
{
public:
    using Buffer = std::unique_ptr<char[]>;

    static ChunkBuffers &ofThisThread(std::size_t length)
    {
        thread_local ChunkBuffers buffers;
        if (buffers.m_length != length)
            buffers = ChunkBuffers(length);
        return buffers;
    }

    Buffer take()
    {
        if (m_kept.empty())
            return std::make_unique_for_overwrite<char[]>(m_length);
        Buffer buffer = std::move(m_kept.back());
        m_kept.pop_back();
        return buffer;
    }
    void giveBack(Buffer buffer)
    {
        constexpr std::size_t keptCount = 4;
        if (buffer && m_kept.size() < keptCount)
            m_kept.push_back(std::move(buffer));
    }

private:
    ChunkBuffers(std::size_t length = 0) : m_length(length) {}

    std::size_t m_length;
    std::vector<Buffer> m_kept;
};

// Files of one size, read side by side in one turn, and the sets they hold: sets of two or more, or of any
// number when other turns read more files of this size.
class SideBySideTurn
{
public:
    SideBySideTurn(qint64 size, const Comparison &comparison, std::stop_token stop)
        : m_size(size), m_comparison(comparison), m_stop(std::move(stop)),
          m_chunk(std::min(comparison.chunkBytes, std::max<qint64>(size, 1))),
          m_buffers(ChunkBuffers::ofThisThread(std::size_t(comparison.chunkBytes)))
    {}

    // False when the process lacked a descriptor for it; the file is left for a later turn then.
    bool add(std::size_t file, const WalkedPath &walked)
    {
        OpenedFile opened(walked.path);
        if (opened.lackedDescriptor() && !m_readers.empty())
            return false;
        if (opened.wasUnreadable())
            count(m_comparison.unreadable);
        if (!opened.isWalkedFile(walked.walked))
            return true;
        if (m_size > m_chunk)
            ::posix_fadvise(opened.descriptor(), 0, 0, POSIX_FADV_SEQUENTIAL);
        m_readers.push_back({file, std::move(opened)});
        return true;
    }
    std::size_t readerCount() const { return m_readers.size(); }

    // None once stopped.
    std::optional<std::vector<EqualFiles>> equalFiles(bool keepsSingleFiles);

private:
    struct Reader
    {
        std::size_t file;
        OpenedFile opened;
    };
    // Files whose bytes so far are equal, led by the first of them, and the digest of those bytes.
    struct Set
    {
        std::vector<std::size_t> readers;
        Sha256 hash;
    };
    // Files of a set whose chunk is equal, and that chunk.
    struct Part
    {
        std::vector<std::size_t> readers;
        ChunkBuffers::Buffer bytes;
    };

    bool readsChunk(const Reader &reader, char *buffer, std::size_t length) const
    {
        const ReadOutcome outcome =
            readExactly(m_comparison.read, reader.opened.descriptor(), buffer, length);
        if (outcome == ReadOutcome::failed)
            count(m_comparison.unreadable);
        return outcome == ReadOutcome::filled;
    }
    // The set's files by their next chunk.
    std::vector<Part> partsOf(const Set &set, std::size_t length);

    const qint64 m_size;
    const Comparison &m_comparison;
    const std::stop_token m_stop;
    const qint64 m_chunk;
    ChunkBuffers &m_buffers;
    std::vector<Reader> m_readers;
};

std::vector<SideBySideTurn::Part> SideBySideTurn::partsOf(const Set &set, std::size_t length)
{
    std::vector<Part> parts;
    ChunkBuffers::Buffer read = m_buffers.take();
    for (const std::size_t each : set.readers) {
        if (!readsChunk(m_readers[each], read.get(), length))
            continue;
        const auto part = std::find_if(parts.begin(), parts.end(), [&](const Part &part) {
            return std::memcmp(part.bytes.get(), read.get(), length) == 0;
        });
        if (part != parts.end())
            part->readers.push_back(each);
        else
            parts.push_back({{each}, std::exchange(read, m_buffers.take())});
    }
    m_buffers.giveBack(std::move(read));
    return parts;
}

std::optional<std::vector<EqualFiles>> SideBySideTurn::equalFiles(bool keepsSingleFiles)
{
    const std::size_t smallestSet = keepsSingleFiles ? 1 : 2;
    std::vector<Set> sets;
    if (m_readers.size() >= smallestSet) {
        std::vector<std::size_t> all(m_readers.size());
        std::iota(all.begin(), all.end(), std::size_t(0));
        sets.push_back({std::move(all), Sha256()});
    }
    for (qint64 done = 0; done < m_size && !sets.empty();) {
        if (m_stop.stop_requested())
            return std::nullopt;
        const std::size_t length = std::size_t(std::min(m_chunk, m_size - done));
        std::vector<Set> next;
        for (Set &set : sets) {
            std::vector<Part> parts = partsOf(set, length);
            // A file left alone can be nobody's duplicate: it is read no further.
            std::erase_if(parts, [&](Part &part) {
                if (part.readers.size() >= smallestSet)
                    return false;
                m_buffers.giveBack(std::move(part.bytes));
                return true;
            });
            for (std::size_t p = 0; p < parts.size(); ++p) {
                Sha256 hash = p + 1 == parts.size() ? std::move(set.hash) : Sha256(set.hash);
                hash.update(parts[p].bytes.get(), length);
                m_buffers.giveBack(std::move(parts[p].bytes));
                next.push_back({std::move(parts[p].readers), std::move(hash)});
            }
        }
        sets = std::move(next);
        done += qint64(length);
    }

    std::vector<EqualFiles> equal;
    for (Set &set : sets) {
        // A file that grew since the walk is refused, as one that shrank.
        std::erase_if(set.readers, [&](std::size_t each) {
            return !isAtEnd(m_comparison.read, m_readers[each].opened.descriptor());
        });
        if (set.readers.size() < smallestSet)
            continue;
        const std::optional<Sha256Digest> digest = set.hash.finish();
        if (!digest)
            continue;
        EqualFiles found{{}, *digest};
        for (const std::size_t each : set.readers)
            found.files.push_back(m_readers[each].file);
        equal.push_back(std::move(found));
    }
    return equal;
}

} // namespace

std::vector<EqualFiles> equalContents(std::span<const WalkedPath> files, std::stop_token stop,
                                      const Comparison &comparison)
{
    if (files.size() < 2 || comparison.chunkBytes <= 0)
        return {};
    // Files of one size follow each other, in their order.
    std::vector<std::size_t> bySize(files.size());
    std::iota(bySize.begin(), bySize.end(), std::size_t(0));
    std::stable_sort(bySize.begin(), bySize.end(), [&](std::size_t a, std::size_t b) {
        return files[a].walked.size < files[b].walked.size;
    });

    DescriptorBudget &budget = comparison.budget != nullptr ? *comparison.budget : DescriptorBudget::shared();
    const DescriptorBudget::Grant descriptors =
        budget.take(std::min(files.size(), std::max<std::size_t>(comparison.sideBySideLimit, 1)));

    std::vector<EqualFiles> equal;
    QHash<Sha256Digest, std::size_t> setOfDigest;
    for (auto sizeBegin = bySize.begin(); sizeBegin != bySize.end();) {
        const qint64 size = files[*sizeBegin].walked.size;
        const auto sizeEnd = std::find_if(sizeBegin, bySize.end(),
                                          [&](std::size_t file) { return files[file].walked.size != size; });
        for (auto next = sizeBegin; sizeEnd - sizeBegin > 1 && next != sizeEnd;) {
            const bool firstTurn = next == sizeBegin;
            SideBySideTurn turn(size, comparison, stop);
            while (next != sizeEnd && turn.readerCount() < descriptors.count() &&
                   turn.add(*next, files[*next]))
                ++next;
            const std::optional<std::vector<EqualFiles>> sets =
                turn.equalFiles(!(firstTurn && next == sizeEnd));
            if (!sets)
                return {};
            for (const EqualFiles &set : *sets) {
                const auto found = setOfDigest.constFind(set.digest);
                if (found == setOfDigest.constEnd()) {
                    setOfDigest.insert(set.digest, equal.size());
                    equal.push_back(set);
                } else {
                    std::vector<std::size_t> &joined = equal[*found].files;
                    joined.insert(joined.end(), set.files.begin(), set.files.end());
                }
            }
        }
        sizeBegin = sizeEnd;
    }
    if (stop.stop_requested())
        return {};
    std::erase_if(equal, [](const EqualFiles &set) { return set.files.size() < 2; });
    for (EqualFiles &set : equal)
        std::sort(set.files.begin(), set.files.end());
    std::sort(equal.begin(), equal.end(),
              [](const EqualFiles &a, const EqualFiles &b) { return a.files.front() < b.files.front(); });
    return equal;
}

} // namespace tovrel::FileDigest
