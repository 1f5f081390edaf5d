/*
 * Splits one memory reading into four labelled parts for a bar and its legend. memorySegments
 * works out a single total and hands it to each part, which keeps its own byte count and divides
 * by that total when its fraction is read.
 */
#include "Views/Diagnostics/MemorySegmentRow.h"

#include "Models/ByteFormatting.h"

#include <algorithm>

namespace tovrel {

// The total must not be 0, since fraction() divides by it.
MemorySegmentRow::MemorySegmentRow(QString label, quint64 bytes, double total, QColor color)
    : m_label(std::move(label)), m_bytes(bytes), m_total(total), m_color(color)
{}

QString MemorySegmentRow::bytesText() const
{
    return ByteFormatting::memory(m_bytes);
}

QList<MemorySegmentRow> memorySegments(const MemoryMetrics &memory, const QColor &appsColor,
                                       const QColor &macOSColor)
{
    // Added as reals, so four counts near the 64-bit limit cannot overflow.
    const quint64 available = memory.cachedFilesBytes + memory.freeBytes;
    // The floor of 1 covers a reading of all zeros, where each fraction becomes 0 instead of 0/0.
    // With 8 GB of apps, 2 wired, 2 compressed, 3 cached and 1 free, the total is 16 GB and the
    // fractions are 0.5, 0.125, 0.125 and 0.25.
    const double total =
        std::max(static_cast<double>(memory.appMemoryBytes) + static_cast<double>(memory.wiredBytes) +
                     static_cast<double>(memory.compressedBytes) +
                     static_cast<double>(memory.cachedFilesBytes) + static_cast<double>(memory.freeBytes),
                 1.0);
    return {
        MemorySegmentRow(QStringLiteral("Apps"), memory.appMemoryBytes, total, appsColor),
        MemorySegmentRow(QStringLiteral("macOS"), memory.wiredBytes, total, macOSColor),
        MemorySegmentRow(QStringLiteral("Compressed"), memory.compressedBytes, total,
                         QColor(0x5C, 0xE1, 0xFF)),
        MemorySegmentRow(QStringLiteral("Available"), available, total, QColor(0x4A, 0x55, 0x68)),
    };
}

} // namespace tovrel
