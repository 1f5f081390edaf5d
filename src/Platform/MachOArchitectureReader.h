#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

namespace tovrel::MachOArchitectureReader {

// Processor type numbers as executable headers list them (64-bit flag included).
inline constexpr qint32 cpuTypeX86_64 = 0x01000007;
inline constexpr qint32 cpuTypeArm64 = 0x0100000C;

// Most bytes read from the start of an executable: enough for any fat table we accept.
inline constexpr qsizetype headerPrefixLimit = 4096;

// The processor types listed by a thin Mach-O header or a fat (universal) header, in header order.
// `header` is the start of the file, `fileSize` its full length, so that slice offsets can be checked.
// Anything that is not such a header, or a damaged one, gives an empty list.
QList<qint32> architecturesInHeader(QByteArrayView header, qint64 fileSize);

// Reads the header prefix of an executable the caller opened (see openRegularFile, which keeps its access
// date and refuses anything but a regular file) and lists its processor types.
QList<qint32> architecturesOfOpenFile(int descriptor);

} // namespace tovrel::MachOArchitectureReader
