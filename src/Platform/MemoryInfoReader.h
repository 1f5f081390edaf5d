#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace tovrel {

// The share of recent time in which tasks waited for memory ("pressure/memory"), in percent over the
// last ten seconds: "some" when at least one task waited, "full" when every runnable task did.
struct MemoryPressureStall
{
    double someAverage10s = 0;
    double fullAverage10s = 0;

    bool operator==(const MemoryPressureStall &) const = default;
};

// Reads the kernel's memory figures below an injectable proc root.
class MemoryInfoReader
{
public:
    explicit MemoryInfoReader(QString procRoot = QStringLiteral("/proc"));

    // Every "Key: N kB" line of "meminfo", in bytes (lines without a unit are taken as they are). None
    // when the file cannot be read.
    std::optional<QHash<QByteArray, quint64>> memoryInfo() const;

    // None when the kernel keeps no pressure figures (older kernels, or pressure accounting off).
    std::optional<MemoryPressureStall> pressureStall() const;

    // The same, read from the files' contents.
    static QHash<QByteArray, quint64> parseMemoryInfo(const QByteArray &contents);
    static std::optional<MemoryPressureStall> parsePressureStall(const QByteArray &contents);

private:
    QString m_procRoot;
};

} // namespace tovrel
