#include "support/MachOSample.h"

namespace tovrel::test::MachOSample {

namespace {

void append32(QByteArray &bytes, quint32 value, ByteOrder order)
{
    for (int index = 0; index < 4; ++index) {
        const int shift = order == ByteOrder::big ? 24 - 8 * index : 8 * index;
        bytes.append(static_cast<char>((value >> shift) & 0xFF));
    }
}

void append64(QByteArray &bytes, quint64 value, ByteOrder order)
{
    const auto high = static_cast<quint32>(value >> 32);
    const auto low = static_cast<quint32>(value);
    append32(bytes, order == ByteOrder::big ? high : low, order);
    append32(bytes, order == ByteOrder::big ? low : high, order);
}

} // namespace

QByteArray thin(qint32 cpuType, bool wide, ByteOrder order)
{
    QByteArray bytes;
    append32(bytes, wide ? 0xFEEDFACF : 0xFEEDFACE, order);
    append32(bytes, static_cast<quint32>(cpuType), order);
    append32(bytes, 3, order); // subtype
    append32(bytes, 2, order); // executable
    append32(bytes, 0, order); // no load commands
    append32(bytes, 0, order);
    append32(bytes, 0, order); // flags
    if (wide)
        append32(bytes, 0, order);
    return bytes;
}

QByteArray fat(const QList<qint32> &cpuTypes, bool wide, ByteOrder order)
{
    const int entrySize = wide ? 32 : 20;
    const int sliceSize = 32;
    const int firstSlice = ((8 + entrySize * cpuTypes.size()) + 15) / 16 * 16;

    QByteArray bytes;
    append32(bytes, wide ? 0xCAFEBABF : 0xCAFEBABE, order);
    append32(bytes, static_cast<quint32>(cpuTypes.size()), order);
    for (int index = 0; index < cpuTypes.size(); ++index) {
        const quint32 offset = firstSlice + index * sliceSize;
        append32(bytes, static_cast<quint32>(cpuTypes[index]), order);
        append32(bytes, 0, order); // subtype
        if (wide) {
            append64(bytes, offset, order);
            append64(bytes, sliceSize, order);
            append32(bytes, 4, order); // alignment 2^4
            append32(bytes, 0, order);
        } else {
            append32(bytes, offset, order);
            append32(bytes, sliceSize, order);
            append32(bytes, 4, order);
        }
    }
    bytes.append(firstSlice - bytes.size(), '\0');
    for (const qint32 cpuType : cpuTypes)
        bytes.append(thin(cpuType));
    return bytes;
}

QByteArray executable(const QList<qint32> &cpuTypes)
{
    if (cpuTypes.isEmpty())
        return {};
    return cpuTypes.size() == 1 ? thin(cpuTypes.first()) : fat(cpuTypes);
}

} // namespace tovrel::test::MachOSample
