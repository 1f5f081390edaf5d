#pragma once

#include "Platform/NoAccessTimeOpen.h"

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

// Reads the header prefix of the file at `path` and lists its processor types. Opens it with
// O_NOATIME so that looking at an executable never makes it look recently launched; where the
// kernel refuses that flag (a file of another owner) it opens the file plainly. `open` lets tests
// stand in for openat(2).
QList<qint32> architecturesOfFile(const QString &path, const OpenAtFunction &open = {});

} // namespace tovrel::MachOArchitectureReader
