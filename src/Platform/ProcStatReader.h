#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tovrel {

// Processor ticks summed over all processors since boot, in the order the metrics service uses them.
struct CPUTickSample
{
    quint64 user = 0;
    quint64 system = 0;
    quint64 idle = 0;
    quint64 nice = 0;

    bool operator==(const CPUTickSample &) const = default;
};

// Reads the kernel's system-wide statistics file ("stat" below the proc root).
class ProcStatReader
{
public:
    explicit ProcStatReader(QString procRoot = QStringLiteral("/proc"));

    // From the "cpu" line: user; nice; system with interrupt and soft-interrupt time; idle with time
    // waiting for input and output. None when the file or the line cannot be read.
    std::optional<CPUTickSample> processorTicks() const;

    // The boot time in seconds since the epoch ("btime"), none when missing.
    std::optional<qint64> bootTime() const;

    // The same, read from the file's contents.
    static std::optional<CPUTickSample> parseProcessorTicks(const QByteArray &contents);
    static std::optional<qint64> parseBootTime(const QByteArray &contents);

private:
    QString m_procRoot;
};

} // namespace tovrel
