#include "Platform/PropertyListReader.h"

#include "Platform/FileDescriptor.h"
#include "Platform/RegularFileOpen.h"
#include "Platform/SmallFileReader.h"

#include <QDateTime>
#include <QFile>
#include <QVariantList>

#include <plist/plist.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace tovrel::PropertyListReader {

namespace {

// Far above any real property list; keeps a hostile file from costing memory or time.
constexpr qint64 maximumFileSize = 16 * 1024 * 1024;
// libplist builds, converts and frees its trees recursively, so a deeply nested file could exhaust the
// stack before it says anything. Nesting is measured first and files deeper than this are refused.
constexpr int maximumNesting = 128;
// libplist copies an object once for every reference to it, so a small binary file whose objects refer to
// each other repeatedly would expand without limit. The count of objects the expansion would make is taken
// first; this is far more than any real property list holds.
constexpr quint64 maximumExpandedObjects = 100'000;
// Property list dates count seconds from 2001-01-01 00:00:00 UTC.
constexpr qint64 referenceDateSeconds = 978307200;

bool startsWith(const QByteArray &bytes, qsizetype position, const char *text)
{
    const qsizetype length = qsizetype(std::strlen(text));
    return position + length <= bytes.size() && std::memcmp(bytes.constData() + position, text, length) == 0;
}

// Counts how deeply <array> and <dict> elements nest, skipping comments and character data as XML does.
bool xmlNestingWithin(const QByteArray &bytes, int limit)
{
    int depth = 0;
    for (qsizetype position = bytes.indexOf('<'); position >= 0;
         position = bytes.indexOf('<', position + 1)) {
        if (startsWith(bytes, position, "<!--")) {
            position = bytes.indexOf("-->", position + 4);
        } else if (startsWith(bytes, position, "<![CDATA[")) {
            position = bytes.indexOf("]]>", position + 9);
        } else {
            const bool closing = startsWith(bytes, position, "</");
            const qsizetype nameStart = position + (closing ? 2 : 1);
            const bool container =
                startsWith(bytes, nameStart, "array") || startsWith(bytes, nameStart, "dict");
            const qsizetype end = bytes.indexOf('>', position);
            if (end < 0) {
                return depth <= limit;
            }
            if (container && !closing && bytes.at(end - 1) != '/') {
                if (++depth > limit) {
                    return false;
                }
            } else if (container && closing && depth > 0) {
                --depth;
            }
            position = end;
        }
        if (position < 0) {
            break;
        }
    }
    return true;
}

class BinaryLayout
{
public:
    explicit BinaryLayout(const QByteArray &bytes) : m_bytes(bytes) {}

    // Measures the height of the object graph and the number of objects its expansion makes, without
    // recursion and once per object; a cycle counts as too deep, and a dictionary key libplist cannot
    // hand back makes the file unreadable.
    bool shapeWithin(int limit, quint64 objectLimit)
    {
        constexpr qsizetype trailerSize = 32;
        if (m_bytes.size() < 8 + trailerSize) {
            return false;
        }
        const qsizetype trailer = m_bytes.size() - trailerSize;
        m_offsetSize = int(byteAt(trailer + 6));
        m_referenceSize = int(byteAt(trailer + 7));
        const quint64 objectCount = number(trailer + 8, 8);
        const quint64 rootObject = number(trailer + 16, 8);
        m_offsetTable = number(trailer + 24, 8);
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_referenceSize < 1 || m_referenceSize > 8 ||
            objectCount == 0 || objectCount > objectLimit || rootObject >= objectCount ||
            m_offsetTable >= quint64(trailer) ||
            objectCount > (quint64(trailer) - m_offsetTable) / quint64(m_offsetSize)) {
            return false;
        }
        m_objectCount = objectCount;
        m_height.assign(std::size_t(objectCount), qint16(unvisited));
        m_readableKeys.assign(std::size_t(objectCount), false);
        m_expanded.assign(std::size_t(objectCount), 0);
        // Saturates just past the limit, so the sums never overflow.
        const auto add = [objectLimit](quint64 a, quint64 b) { return std::min(a + b, objectLimit + 1); };

        struct Frame
        {
            quint64 object;
            std::vector<quint64> children;
            std::size_t next = 0;
            int height = 1;
            quint64 expanded = 1;
        };
        std::vector<Frame> stack;
        const auto enter = [&](quint64 object) {
            Frame frame{object, {}, 0, 1, 1};
            if (!children(object, frame.children)) {
                return false;
            }
            m_height[std::size_t(object)] = qint16(inProgress);
            stack.push_back(std::move(frame));
            return int(stack.size()) <= limit;
        };
        if (!enter(rootObject)) {
            return false;
        }
        for (;;) {
            Frame &frame = stack.back();
            if (frame.next == frame.children.size()) {
                m_height[std::size_t(frame.object)] = qint16(frame.height);
                m_expanded[std::size_t(frame.object)] = frame.expanded;
                const int finished = frame.height;
                const quint64 finishedObjects = frame.expanded;
                stack.pop_back();
                if (stack.empty()) {
                    return finishedObjects <= objectLimit;
                }
                stack.back().height = std::max(stack.back().height, finished + 1);
                stack.back().expanded = add(stack.back().expanded, finishedObjects);
                if (stack.back().height > limit || stack.back().expanded > objectLimit) {
                    return false;
                }
                continue;
            }
            const quint64 child = frame.children[frame.next++];
            const int known = m_height[std::size_t(child)];
            if (known == inProgress) {
                return false;
            }
            if (known != unvisited) {
                frame.height = std::max(frame.height, known + 1);
                frame.expanded = add(frame.expanded, m_expanded[std::size_t(child)]);
                if (frame.height > limit || frame.expanded > objectLimit) {
                    return false;
                }
                continue;
            }
            if (!enter(child)) {
                return false;
            }
        }
    }

private:
    static constexpr int unvisited = -1;
    static constexpr int inProgress = -2;

    unsigned char byteAt(qsizetype position) const
    {
        return static_cast<unsigned char>(m_bytes.at(position));
    }

    quint64 number(qsizetype position, int size) const
    {
        quint64 value = 0;
        for (int index = 0; index < size; ++index) {
            value = (value << 8) | byteAt(position + index);
        }
        return value;
    }

    bool fits(quint64 position, quint64 length) const
    {
        return position <= quint64(m_bytes.size()) && length <= quint64(m_bytes.size()) - position;
    }

    // Where an object's marker byte lies, when that is inside the file.
    std::optional<quint64> objectPosition(quint64 object) const
    {
        const quint64 offsetPosition = m_offsetTable + object * quint64(m_offsetSize);
        const quint64 position = number(qsizetype(offsetPosition), m_offsetSize);
        return fits(position, 1) ? std::optional(position) : std::nullopt;
    }

    // The element count of the text, array, set or dictionary whose marker lies at `position`, and
    // where its contents begin: a count of 15 or more follows the marker as an integer object.
    bool countAndContents(quint64 position, quint64 &count, quint64 &contents) const
    {
        count = byteAt(qsizetype(position)) & 0x0F;
        contents = position + 1;
        if (count != 0x0F) {
            return true;
        }
        if (!fits(contents, 1) || (byteAt(qsizetype(contents)) >> 4) != 0x1) {
            return false;
        }
        const int size = 1 << (byteAt(qsizetype(contents)) & 0x0F);
        if (size > 8 || !fits(contents + 1, quint64(size))) {
            return false;
        }
        count = number(qsizetype(contents + 1), size);
        contents += 1 + quint64(size);
        return true;
    }

    // libplist stops the whole program on a failed assertion when it hands back a dictionary key that
    // holds U+0000, which only the UTF-16 form of text can carry: such a key makes the file unreadable.
    bool keyIsReadable(quint64 key)
    {
        if (m_readableKeys[std::size_t(key)]) {
            return true;
        }
        const std::optional<quint64> position = objectPosition(key);
        if (!position) {
            return false;
        }
        if ((byteAt(qsizetype(*position)) >> 4) == 0x6) {
            quint64 count = 0;
            quint64 contents = 0;
            if (!countAndContents(*position, count, contents) || count > quint64(m_bytes.size()) ||
                !fits(contents, count * 2)) {
                return false;
            }
            for (quint64 unit = contents; unit < contents + count * 2; unit += 2) {
                if (byteAt(qsizetype(unit)) == 0 && byteAt(qsizetype(unit + 1)) == 0) {
                    return false;
                }
            }
        }
        m_readableKeys[std::size_t(key)] = true;
        return true;
    }

    // Lists the objects an array, set or dictionary refers to; other objects have none.
    bool children(quint64 object, std::vector<quint64> &result)
    {
        const std::optional<quint64> position = objectPosition(object);
        if (!position) {
            return false;
        }
        const unsigned kind = byteAt(qsizetype(*position)) >> 4;
        if (kind != 0xA && kind != 0xC && kind != 0xD) {
            return true;
        }
        quint64 count = 0;
        quint64 contents = 0;
        if (!countAndContents(*position, count, contents)) {
            return false;
        }
        const quint64 references = kind == 0xD ? count * 2 : count;
        if (count > quint64(m_bytes.size()) || !fits(contents, references * quint64(m_referenceSize))) {
            return false;
        }
        result.reserve(std::size_t(references));
        for (quint64 index = 0; index < references; ++index) {
            const quint64 reference =
                number(qsizetype(contents + index * quint64(m_referenceSize)), m_referenceSize);
            // A dictionary lists its keys first, then its values.
            if (reference >= m_objectCount || (kind == 0xD && index < count && !keyIsReadable(reference))) {
                return false;
            }
            result.push_back(reference);
        }
        return true;
    }

    const QByteArray &m_bytes;
    int m_offsetSize = 0;
    int m_referenceSize = 0;
    quint64 m_offsetTable = 0;
    quint64 m_objectCount = 0;
    std::vector<qint16> m_height;
    std::vector<bool> m_readableKeys;
    std::vector<quint64> m_expanded; // objects made by expanding each finished object
};

struct PlistDeleter
{
    void operator()(void *node) const { plist_free(node); }
};

QVariant convert(plist_t node);

QVariantMap convertDictionary(plist_t node)
{
    QVariantMap map;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(node, &iterator);
    for (;;) {
        char *key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, iterator, &key, &value);
        if (!key) {
            break;
        }
        QVariant converted = convert(value);
        if (converted.isValid()) {
            map.insert(QString::fromUtf8(key), std::move(converted));
        }
        std::free(key);
    }
    std::free(iterator);
    return map;
}

// Nesting has been checked before parsing, so this recursion stays shallow.
QVariant convert(plist_t node)
{
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return QVariant(value != 0);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // Negative integers arrive in two's complement.
        return QVariant(static_cast<qint64>(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return QVariant(value);
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        const char *text = plist_get_string_ptr(node, &length);
        return QVariant(QString::fromUtf8(text, qsizetype(length)));
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        const qint64 milliseconds = (referenceDateSeconds + seconds) * 1000 + microseconds / 1000;
        return QVariant(QDateTime::fromMSecsSinceEpoch(milliseconds));
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char *data = plist_get_data_ptr(node, &length);
        return QVariant(QByteArray(data, qsizetype(length)));
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t count = plist_array_get_size(node);
        list.reserve(qsizetype(count));
        for (uint32_t index = 0; index < count; ++index) {
            QVariant converted = convert(plist_array_get_item(node, index));
            if (converted.isValid()) {
                list.append(std::move(converted));
            }
        }
        return QVariant(list);
    }
    case PLIST_DICT:
        return QVariant(convertDictionary(node));
    default:
        // Keyed-archive references and unknown kinds carry nothing the application reads.
        return QVariant();
    }
}

bool shapeWithin(const QByteArray &bytes)
{
    if (startsWith(bytes, 0, "bplist00")) {
        return BinaryLayout(bytes).shapeWithin(maximumNesting, maximumExpandedObjects);
    }
    return xmlNestingWithin(bytes, maximumNesting);
}

std::optional<QByteArray> readSmallFile(int descriptor)
{
    struct stat status;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > maximumFileSize) {
        return std::nullopt;
    }
    return SmallFileReader::readOpened(descriptor, maximumFileSize);
}

} // namespace

std::optional<QVariantMap> parseDictionary(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() > maximumFileSize || !shapeWithin(bytes)) {
        return std::nullopt;
    }
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &root);
    const std::unique_ptr<void, PlistDeleter> owner(root);
    if (!root || plist_get_node_type(root) != PLIST_DICT) {
        return std::nullopt;
    }
    return convertDictionary(root);
}

std::optional<QVariantMap> readDictionary(const QString &path)
{
    const FileDescriptor file = openRegularFile(AT_FDCWD, QFile::encodeName(path).constData(), true);
    return file.isValid() ? readDictionaryFrom(file.get()) : std::nullopt;
}

std::optional<QVariantMap> readDictionaryFrom(int descriptor)
{
    const std::optional<QByteArray> bytes = readSmallFile(descriptor);
    if (!bytes) {
        return std::nullopt;
    }
    return parseDictionary(*bytes);
}

std::optional<QString> textValue(const QVariantMap &dictionary, const QString &key)
{
    const QVariant value = dictionary.value(key);
    if (value.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return value.toString();
}

} // namespace tovrel::PropertyListReader
