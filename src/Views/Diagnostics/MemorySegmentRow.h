#pragma once

#include "Models/MemoryMetrics.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>

namespace tovrel {

// One part of the memory topic's bar and its legend line.
class MemorySegmentRow
{
    Q_GADGET
    Q_PROPERTY(QString label READ label)
    Q_PROPERTY(QString bytesText READ bytesText)
    Q_PROPERTY(double fraction READ fraction)
    Q_PROPERTY(QColor segmentColor READ color)

public:
    MemorySegmentRow() = default;
    MemorySegmentRow(QString label, quint64 bytes, double total, QColor color);

    QString label() const { return m_label; }
    QString bytesText() const;
    // The part's share of the bar.
    double fraction() const { return static_cast<double>(m_bytes) / m_total; }
    QColor color() const { return m_color; }

private:
    QString m_label;
    quint64 m_bytes = 0;
    double m_total = 1;
    QColor m_color;
};

// Apps, macOS (wired), Compressed and Available (cached files and free), in that order, as shares of
// their sum (at least 1 byte). Apps and macOS take the given colours.
QList<MemorySegmentRow> memorySegments(const MemoryMetrics &memory, const QColor &appsColor,
                                       const QColor &macOSColor);

} // namespace tovrel
