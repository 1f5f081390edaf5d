/*
 * Writes binary property lists object by object, so that tests can shape the references freely.
 * Each add method encodes one object and returns its index, which arrays and dictionaries store as
 * a reference; bytes() then joins the objects, their offset table and the trailer. References are
 * not checked, so an object may name one that is added later.
 */
#include "support/BinaryPropertyList.h"

namespace tovrel::test {

namespace {

// Every offset and reference is written with four bytes.
constexpr int fieldSize = 4;

QByteArray bigEndian(quint64 value, int size)
{
    QByteArray bytes(size, '\0');
    for (int index = size - 1; index >= 0; --index, value >>= 8)
        bytes[index] = char(value & 0xFF);
    return bytes;
}

// A marker with its count, the count following as an integer object when it does not fit the marker.
QByteArray marker(int kind, qsizetype count)
{
    // The low four bits hold counts up to 14, and 15 announces a separate integer: kind 5 with
    // count 3 gives 53, with count 20 it gives 5F 12 00 00 00 14 in hexadecimal.
    if (count < 15)
        return QByteArray(1, char((kind << 4) | int(count)));
    return QByteArray(1, char((kind << 4) | 0x0F)) + char(0x12) + bigEndian(quint64(count), 4);
}

} // namespace

int BinaryPropertyList::add(QByteArray object)
{
    m_objects.append(std::move(object));
    return int(m_objects.size() - 1);
}

int BinaryPropertyList::addString(const QByteArray &ascii)
{
    return add(marker(0x5, ascii.size()) + ascii);
}

int BinaryPropertyList::addUtf16String(const QString &text)
{
    // The count is in UTF-16 units, so a surrogate pair counts as two.
    QByteArray object = marker(0x6, text.size());
    for (const QChar unit : text)
        object += bigEndian(unit.unicode(), 2);
    return add(object);
}

int BinaryPropertyList::addArray(const QList<int> &items)
{
    QByteArray object = marker(0xA, items.size());
    for (const int item : items)
        object += bigEndian(quint64(item), fieldSize);
    return add(object);
}

int BinaryPropertyList::addDictionary(const QList<std::pair<int, int>> &keysAndValues)
{
    // The format wants all key references first, then all values in the same order.
    QByteArray object = marker(0xD, keysAndValues.size());
    for (const auto &[key, value] : keysAndValues)
        object += bigEndian(quint64(key), fieldSize);
    for (const auto &[key, value] : keysAndValues)
        object += bigEndian(quint64(value), fieldSize);
    return add(object);
}

QByteArray BinaryPropertyList::bytes(int root) const
{
    QByteArray bytes("bplist00");
    QList<quint64> offsets;
    for (const QByteArray &object : m_objects) {
        offsets.append(quint64(bytes.size()));
        bytes += object;
    }
    const quint64 tableOffset = quint64(bytes.size());
    for (const quint64 offset : offsets)
        bytes += bigEndian(offset, fieldSize);
    // The trailer is 32 bytes long, and readers locate it from the end of the data.
    bytes += QByteArray(6, '\0') + char(fieldSize) + char(fieldSize) + bigEndian(quint64(offsets.size()), 8) +
             bigEndian(quint64(root), 8) + bigEndian(tableOffset, 8);
    return bytes;
}

// Each array but the last names the next one twice: 30 levels take 32 objects, yet a reader that
// follows every reference afresh meets over a billion arrays.
QByteArray sharedArrayChain(int levels)
{
    BinaryPropertyList list;
    const int key = 1;
    const int first = 2;
    list.addDictionary({{key, first}});
    list.addString("k");
    for (int level = 0; level < levels; ++level) {
        const int next = first + level + 1;
        list.addArray(level + 1 < levels ? QList<int>{next, next} : QList<int>{});
    }
    return list.bytes();
}

QByteArray nestedArrays(int depth, bool cyclic)
{
    BinaryPropertyList list;
    const int first = 2;
    list.addDictionary({{1, first}});
    list.addString("k");
    for (int level = 0; level < depth; ++level) {
        // With depth 3 the arrays are objects 2, 3 and 4; when cyclic, 4 refers back to 2 instead
        // of being empty.
        const bool innermost = level == depth - 1;
        if (innermost && !cyclic)
            list.addArray({});
        else
            list.addArray({innermost ? first : first + level + 1});
    }
    return list.bytes();
}

} // namespace tovrel::test
