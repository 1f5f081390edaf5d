#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tovrel::test {

// One process of a fixture proc tree.
struct FixtureProcess
{
    qint32 pid = 100;
    qint32 parentPid = 1;
    QString name = QStringLiteral("daemon"); // the short name in parentheses
    char state = 'S';
    quint32 flags = 0;
    quint64 userTicks = 0;
    quint64 systemTicks = 0;
    quint64 startTicks = 1000;
    quint32 uid = 501;
    std::optional<QString> executable = std::nullopt; // the target of the "exe" link
};

// Writes a fixture copy of the kernel's proc (or sys) tree below a folder, in the kernel's own formats.
class ProcTreeBuilder
{
public:
    explicit ProcTreeBuilder(QString root);

    const QString &root() const { return m_root; }

    void writeFile(const QString &relative, const QByteArray &contents) const;
    void removeFile(const QString &relative) const;

    // "PID/stat", "PID/status" and, with an executable, the "PID/exe" link.
    void addProcess(const FixtureProcess &process) const;

    void setUptime(double seconds) const;

    // The "cpu" line (user nice system idle iowait irq softirq steal) and the boot time of "stat".
    void setProcessorTicks(quint64 user, quint64 nice, quint64 system, quint64 idle, quint64 ioWait = 0,
                           quint64 interrupts = 0, quint64 softInterrupts = 0,
                           qint64 bootTime = 1'700'000'000) const;

private:
    QString m_root;
};

} // namespace tovrel::test
