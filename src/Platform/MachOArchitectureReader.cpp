#include "Platform/MachOArchitectureReader.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace tovrel::MachOArchitectureReader {

namespace {

// First four bytes of each header kind, read in big-endian order. The swapped spellings are the
// same headers written in the other byte order.
constexpr quint32 thin32Magic = 0xFEEDFACE;
constexpr quint32 thin32Swapped = 0xCEFAEDFE;
constexpr quint32 thin64Magic = 0xFEEDFACF;
constexpr quint32 thin64Swapped = 0xCFFAEDFE;
constexpr quint32 fat32Magic = 0xCAFEBABE;
constexpr quint32 fat32Swapped = 0xBEBAFECA;
constexpr quint32 fat64Magic = 0xCAFEBABF;
constexpr quint32 fat64Swapped = 0xBFBAFECA;

// magic, processor type, subtype, file type, command count, command size, flags (+ reserved).
constexpr qint64 thin32HeaderSize = 28;
constexpr qint64 thin64HeaderSize = 32;
// magic, entry count.
constexpr qint64 fatHeaderSize = 8;
// processor type, subtype, offset, size, alignment (+ reserved when 64-bit).
constexpr qint64 fat32EntrySize = 20;
constexpr qint64 fat64EntrySize = 32;

class ByteReader
{
public:
    ByteReader(QByteArrayView bytes, bool bigEndian) : m_bytes(bytes), m_bigEndian(bigEndian) {}

    // Callers check bounds before reading; these never read past what they were told to.
    quint32 u32(qint64 offset) const
    {
        quint32 value = 0;
        for (int index = 0; index < 4; ++index) {
            const auto byte = static_cast<quint8>(m_bytes[offset + (m_bigEndian ? index : 3 - index)]);
            value = (value << 8) | byte;
        }
        return value;
    }

    quint64 u64(qint64 offset) const
    {
        const quint64 first = u32(offset);
        const quint64 second = u32(offset + 4);
        return m_bigEndian ? (first << 32) | second : (second << 32) | first;
    }

private:
    QByteArrayView m_bytes;
    bool m_bigEndian;
};

QList<qint32> thinArchitectures(QByteArrayView header, qint64 fileSize, bool bigEndian, qint64 headerSize)
{
    if (header.size() < headerSize || fileSize < headerSize)
        return {};
    return {static_cast<qint32>(ByteReader(header, bigEndian).u32(4))};
}

QList<qint32> fatArchitectures(QByteArrayView header, qint64 fileSize, bool bigEndian, bool wide)
{
    if (header.size() < fatHeaderSize || fileSize < fatHeaderSize)
        return {};
    const ByteReader reader(header, bigEndian);
    const qint64 count = reader.u32(4);
    const qint64 entrySize = wide ? fat64EntrySize : fat32EntrySize;
    // The count is at most 2^32 - 1, so this product cannot overflow 64 bits.
    const qint64 tableEnd = fatHeaderSize + count * entrySize;
    if (count == 0 || tableEnd > header.size() || tableEnd > fileSize)
        return {};

    QList<qint32> architectures;
    architectures.reserve(count);
    for (qint64 index = 0; index < count; ++index) {
        const qint64 entry = fatHeaderSize + index * entrySize;
        const quint64 offset = wide ? reader.u64(entry + 8) : reader.u32(entry + 8);
        const quint64 size = wide ? reader.u64(entry + 16) : reader.u32(entry + 12);
        const auto end = static_cast<quint64>(fileSize);
        if (offset < static_cast<quint64>(tableEnd) || offset > end || size > end - offset)
            return {};
        architectures.append(static_cast<qint32>(reader.u32(entry)));
    }
    return architectures;
}

// Reads up to `limit` bytes from the start of `descriptor`, riding out interruptions and short reads.
QByteArray readPrefix(int descriptor, qint64 limit)
{
    QByteArray bytes(limit, Qt::Uninitialized);
    qint64 filled = 0;
    while (filled < limit) {
        const ssize_t count = ::pread(descriptor, bytes.data() + filled, limit - filled, filled);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        filled += count;
    }
    bytes.truncate(filled);
    return bytes;
}

} // namespace

QList<qint32> architecturesInHeader(QByteArrayView header, qint64 fileSize)
{
    if (header.size() < 4)
        return {};
    const quint32 magic = ByteReader(header, true).u32(0);
    switch (magic) {
    case thin32Magic:
    case thin32Swapped:
        return thinArchitectures(header, fileSize, magic == thin32Magic, thin32HeaderSize);
    case thin64Magic:
    case thin64Swapped:
        return thinArchitectures(header, fileSize, magic == thin64Magic, thin64HeaderSize);
    case fat32Magic:
    case fat32Swapped:
        return fatArchitectures(header, fileSize, magic == fat32Magic, false);
    case fat64Magic:
    case fat64Swapped:
        return fatArchitectures(header, fileSize, magic == fat64Magic, true);
    default:
        return {};
    }
}

QList<qint32> architecturesOfOpenFile(int descriptor)
{
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    const QByteArray header = readPrefix(descriptor, std::min<qint64>(status.st_size, headerPrefixLimit));
    return architecturesInHeader(header, status.st_size);
}

} // namespace tovrel::MachOArchitectureReader
