#pragma once

#include <QByteArray>
#include <QList>

namespace tovrel::test::MachOSample {

enum class ByteOrder { big, little };

// A thin executable header (32- or 64-bit) for one processor type.
QByteArray thin(qint32 cpuType, bool wide = true, ByteOrder order = ByteOrder::little);

// A fat header listing the processor types, followed by one small thin slice per type at the offsets
// its table gives. `wide` writes the 64-bit table form.
QByteArray fat(const QList<qint32> &cpuTypes, bool wide = false, ByteOrder order = ByteOrder::big);

// The bytes of an executable for these types: nothing for none, thin for one, fat for several.
QByteArray executable(const QList<qint32> &cpuTypes);

} // namespace tovrel::test::MachOSample
