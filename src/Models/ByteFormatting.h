#pragma once

#include <QString>

namespace tovrel {

// Byte counts as the platform writes them in English: "Zero KB", "1 byte", "512 bytes", "12 KB",
// "1.5 MB", "1.23 GB". The file style counts in powers of 1000 and is used for every size on disk;
// the memory style counts in powers of 1024 and is used for memory figures only.
namespace ByteFormatting {

// File style; a negative count is written as zero.
QString string(qint64 byteCount);
// File style; counts beyond the largest signed 64-bit value are written as that value.
QString string(quint64 byteCount);
// Memory style; counts beyond the largest signed 64-bit value are written as that value.
QString memory(quint64 byteCount);

} // namespace ByteFormatting

} // namespace tovrel
