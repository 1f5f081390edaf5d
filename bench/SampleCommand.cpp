#include "BenchCommand.h"

#include "Models/HealthSeverity.h"
#include "Models/SystemTelemetrySnapshot.h"
#include "Models/ThermalLevel.h"
#include "Services/System/DiagnosticsAnalyzer.h"
#include "Services/System/LaunchAgentService.h"
#include "Services/System/ProcessMonitorService.h"
#include "Services/System/SystemMetricsService.h"

#include <QDir>

#include <QElapsedTimer>
#include <QTextStream>
#include <QThread>

#include <sys/resource.h>

namespace {

using namespace tovrel;

// Processor time of this program and of the children it waited for ("ps"), in milliseconds.
double processorMilliseconds()
{
    double total = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        struct rusage usage = {};
        ::getrusage(who, &usage);
        total += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    }
    return total;
}

QString decimal(double value)
{
    return QString::number(value, 'f', 1);
}

void printSample(QTextStream &out, const SystemTelemetrySnapshot &snapshot)
{
    const CPUMetrics &cpu = snapshot.cpu;
    const MemoryMetrics &memory = snapshot.memory;
    const DiskSpaceInfo &disk = snapshot.disk;
    const auto line = [&out](const QString &section, const QString &field, const QString &value) {
        out << section << '\t' << field << '\t' << value << '\n';
    };
    line(QStringLiteral("processor"), QStringLiteral("user"), decimal(cpu.userPercent));
    line(QStringLiteral("processor"), QStringLiteral("system"), decimal(cpu.systemPercent));
    line(QStringLiteral("processor"), QStringLiteral("idle"), decimal(cpu.idlePercent));
    line(QStringLiteral("processor"), QStringLiteral("cores"), QString::number(cpu.coreCount));
    line(QStringLiteral("processor"), QStringLiteral("load"),
         QString::number(cpu.loadAverage1m, 'f', 2) + QLatin1Char(' ') +
             QString::number(cpu.loadAverage5m, 'f', 2) + QLatin1Char(' ') +
             QString::number(cpu.loadAverage15m, 'f', 2));
    const std::pair<const char *, quint64> memoryFigures[] = {
        {"physical", memory.physicalTotalBytes},
        {"app", memory.appMemoryBytes},
        {"wired", memory.wiredBytes},
        {"compressed", memory.compressedBytes},
        {"cached", memory.cachedFilesBytes},
        {"free", memory.freeBytes},
        {"swap-total", memory.swapTotalBytes},
        {"swap-used", memory.swapUsedBytes},
    };
    for (const auto &[field, bytes] : memoryFigures) {
        line(QStringLiteral("memory"), QLatin1String(field), QString::number(bytes));
    }
    line(QStringLiteral("memory"), QStringLiteral("pressure"), rawValue(memory.pressureLevel));
    line(QStringLiteral("memory"), QStringLiteral("headroom"), QString::number(memory.headroomPercent));
    line(QStringLiteral("disk"), QStringLiteral("total"), QString::number(disk.totalBytes));
    line(QStringLiteral("disk"), QStringLiteral("available-important"),
         QString::number(disk.availableImportantBytes));
    line(QStringLiteral("disk"), QStringLiteral("strictly-free"), QString::number(disk.strictlyFreeBytes));
    line(QStringLiteral("disk"), QStringLiteral("used"), QString::number(disk.usedBytes));
    line(QStringLiteral("heat"), QStringLiteral("level"), rawValue(snapshot.thermal));
    for (const ProcessGroupItem &group : snapshot.processGroups) {
        out << "group\t" << group.name << '\t' << group.processCount << '\t' << decimal(group.totalCPUPercent)
            << '\t' << group.totalMemoryBytes << '\t' << group.primaryPID << '\t'
            << (group.canUserQuit ? "quit" : "system") << '\n';
    }
}

SystemTelemetrySnapshot makeSnapshot(const CPUMetrics &cpu, const MemoryMetrics &memory,
                                     const DiskSpaceInfo &disk, ThermalLevel thermal,
                                     const ProcessMonitorService::Sample &sample)
{
    const auto kernelTask = std::find_if(sample.processes.cbegin(), sample.processes.cend(),
                                         [](const ProcessItem &process) { return process.isKernelTask; });
    return SystemTelemetrySnapshot{
        .timestamp = QDateTime::currentDateTime(),
        .disk = disk,
        .memory = memory,
        .cpu = cpu,
        .thermal = thermal,
        .processes = sample.processes,
        .processGroups = sample.groups,
        .kernelTaskCPUPercent = kernelTask == sample.processes.cend() ? 0.0 : kernelTask->cpuPercent,
    };
}

// The findings the analyzer makes of the sample and the launch agents of $HOME and the machine.
void printFindings(QTextStream &out, const SystemTelemetrySnapshot &snapshot)
{
    const QList<LaunchAgentItem> agents = LaunchAgentService(QDir::homePath()).fetchLaunchAgents().result();
    for (const DiagnosticCard &card : DiagnosticsAnalyzer::analyze(snapshot, agents)) {
        out << "finding\t" << label(card.severity) << '\t' << card.id << '\t'
            << bench::tabSafeField(card.title) << '\n';
    }
}

int run(const QStringList &arguments)
{
    int samples = 2;
    int intervalMilliseconds = 2000;
    for (qsizetype index = 0; index + 1 < arguments.size(); index += 2) {
        if (arguments[index] == QLatin1String("--samples")) {
            samples = std::max(arguments[index + 1].toInt(), 1);
        } else if (arguments[index] == QLatin1String("--interval-ms")) {
            intervalMilliseconds = std::max(arguments[index + 1].toInt(), 0);
        } else {
            return 2;
        }
    }

    SystemMetricsService metrics;
    ProcessMonitorService processes;
    QTextStream err(stderr);
    double busiestMilliseconds = 0, totalMilliseconds = 0;
    for (int index = 0; index < samples; ++index) {
        if (index > 0) {
            QThread::msleep(static_cast<unsigned long>(intervalMilliseconds));
        }
        QElapsedTimer timer;
        timer.start();
        const double before = processorMilliseconds();
        const DiskSpaceInfo disk = metrics.captureDiskSpace();
        const CPUMetrics cpu = metrics.captureCPUMetrics();
        const MemoryMetrics memory = metrics.captureMemoryMetrics();
        const ThermalLevel thermal = metrics.captureThermalLevel();
        const ProcessMonitorService::Sample sample = processes.fetchProcessesAndGroups();
        const double used = processorMilliseconds() - before;
        busiestMilliseconds = std::max(busiestMilliseconds, used);
        totalMilliseconds += used;
        err << "sample " << index + 1 << ": " << timer.elapsed() << " ms elapsed, " << decimal(used)
            << " ms processor time, " << sample.processes.size() << " processes, " << sample.groups.size()
            << " groups\n";
        if (index + 1 == samples) {
            const SystemTelemetrySnapshot snapshot = makeSnapshot(cpu, memory, disk, thermal, sample);
            QTextStream out(stdout);
            printSample(out, snapshot);
            printFindings(out, snapshot);
        }
    }
    const double average = totalMilliseconds / samples;
    err << "average processor time per sample: " << decimal(average) << " ms (busiest "
        << decimal(busiestMilliseconds)
        << " ms); at one sample every 2 s: " << QString::number(average / 2000.0 * 100.0, 'f', 2)
        << "% of one core\n";
    return 0;
}

const tovrel::bench::BenchCommandRegistration registration{
    {QStringLiteral("sample"), QStringLiteral("[--samples N] [--interval-ms M]"), &run}};

} // namespace
