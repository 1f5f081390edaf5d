#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace tovrel {

// What the kernel's per-process status file ("PID/stat" below the proc root) tells about one process.
struct ProcessStat
{
    qint32 pid = 0;
    char state = '?';
    qint32 parentPid = 0;
    quint32 flags = 0;
    // User and system time spent so far, in clock ticks.
    quint64 cpuTicks = 0;
    // Start time in clock ticks after boot: with the pid, it tells one process from a later one that
    // reuses the id.
    quint64 startTicks = 0;

    bool isKernelThread() const { return (flags & kernelThreadFlag) != 0; }

    static constexpr quint32 kernelThreadFlag = 0x00200000;

    bool operator==(const ProcessStat &) const = default;
};

// Reads the per-process files of the proc tree below an injectable root.
class ProcessStatReader
{
public:
    explicit ProcessStatReader(QString procRoot = QStringLiteral("/proc"));

    // The ids of the processes listed below the root (its folders named by a number), unordered.
    QList<qint32> processIds() const;

    std::optional<ProcessStat> stat(qint32 pid) const;

    // The effective user id ("Uid:" of "PID/status"), which is the owner the process table shows.
    std::optional<quint32> effectiveUserId(qint32 pid) const;

    // The target of "PID/exe" without the kernel's " (deleted)" mark; none where the link cannot be read
    // (a kernel thread, or a process of another user) or names no file (a program run from memory).
    std::optional<QString> executablePath(qint32 pid) const;

    // Seconds since boot ("uptime"), the time base of the tick counts; none unless a finite number at or
    // above zero.
    std::optional<double> uptimeSeconds() const;

    static qint64 clockTicksPerSecond();

    // The same, read from the files' contents.
    static std::optional<ProcessStat> parseStat(qint32 pid, const QByteArray &contents);
    static std::optional<quint32> parseEffectiveUserId(const QByteArray &contents);
    static std::optional<double> parseUptimeSeconds(const QByteArray &contents);

private:
    QString processFile(qint32 pid, const char *name) const;

    QString m_procRoot;
};

} // namespace tovrel
