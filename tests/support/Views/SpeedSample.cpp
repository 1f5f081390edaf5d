/*
 * Builds the fixed records of the Speed sample and a view model that has already published them.
 * The free functions share no state, so a test can call them again to get the figures the view
 * model was fed. SpeedSample gives these records to its fakes first and refreshes afterwards,
 * because the refresh is what carries them into the view model.
 */
#include "support/Views/SpeedSample.h"

#include "support/ProcessRecords.h"

namespace tovrel::test {

namespace {

constexpr quint64 mebibyte = 1024 * 1024;

// The plist path doubles as the id: agent("io.notes.sync", true) gets
// /home/ann/Library/LaunchAgents/io.notes.sync.plist for both. Items start with runAtLoad on, and
// callers switch it off where needed.
LaunchAgentItem agent(const char *label, bool isUserOwned, std::optional<QString> programPath = std::nullopt)
{
    LaunchAgentItem item;
    item.label = QString::fromUtf8(label);
    const QString folder = isUserOwned ? QStringLiteral("/home/ann/Library/LaunchAgents/")
                                       : QStringLiteral("/Library/LaunchAgents/");
    item.id = item.plistURL = folder + item.label + QStringLiteral(".plist");
    item.programPath = std::move(programPath);
    item.runAtLoad = true;
    item.isUserOwned = isUserOwned;
    return item;
}

} // namespace

ProcessGroupItem speedGroup(const char *name, double cpuPercent, const QList<qint32> &pids)
{
    ProcessGroupItem group;
    group.id = group.name = QString::fromUtf8(name);
    group.plainEnglishRole = QStringLiteral("Runs ") + group.name + QStringLiteral(" and its windows.");
    group.processCount = pids.size();
    group.totalCPUPercent = cpuPercent;
    group.totalMemoryBytes = 400 * mebibyte;
    // For an empty list value(0) yields 0, where first() would need an element.
    group.primaryPID = pids.value(0);
    group.pids = pids;
    for (const qint32 pid : pids) {
        // Appended in the order of pids, so a start tick and its pid share an index.
        group.pidStartTicks.append(sampledProcess(pid, name).startTicks);
    }
    group.canUserQuit = !pids.isEmpty();
    return group;
}

QStringList idsOf(const QList<ProcessorRow> &rows)
{
    QStringList ids;
    for (const ProcessorRow &row : rows) {
        ids << row.id();
    }
    return ids;
}

ProcessMonitorService::Sample speedProcesses()
{
    ProcessMonitorService::Sample sample;
    // Builder's two processes add up to its group's figure, 180 + 70 = 250. The flags below go by
    // position, so a new entry belongs at the end.
    sample.processes = {sampledProcess(501, "Builder", 180), sampledProcess(502, "Builder", 70),
                        sampledProcess(88, "Window Manager", 50), sampledProcess(620, "Sketchpad", 3),
                        sampledProcess(700, "Music", 1)};
    sample.processes[2].isProtectedSystemProcess = true;
    sample.processes[3].isUnresponsiveSuspected = true;
    // Without pids the group counts no processes and speedGroup leaves canUserQuit false, although
    // process 88 is in the sample.
    ProcessGroupItem windowManager = speedGroup("Window Manager", 50, {});
    windowManager.isSystemGroup = true;
    sample.groups = {speedGroup("Builder", 250, {501, 502}), windowManager, speedGroup("Sketchpad", 3, {620}),
                     speedGroup("Music", 1, {700})};
    return sample;
}

// The five kinds fill the total exactly: 6349 + 2458 + 1126 + 3584 + 2867 = 16384. The headroom
// matches cached plus free memory, 6451 / 16384, about 39 %.
MemoryMetrics speedMemory()
{
    MemoryMetrics memory;
    memory.physicalTotalBytes = 16384 * mebibyte;
    memory.appMemoryBytes = 6349 * mebibyte;
    memory.wiredBytes = 2458 * mebibyte;
    memory.compressedBytes = 1126 * mebibyte;
    memory.cachedFilesBytes = 3584 * mebibyte;
    memory.freeBytes = 2867 * mebibyte;
    memory.pressureLevel = MemoryPressureLevel::warning;
    memory.headroomPercent = 39;
    return memory;
}

QList<LaunchAgentItem> speedAgents()
{
    LaunchAgentItem cloud = agent("com.cloudsync.agent", true,
                                  QStringLiteral("/home/ann/Library/Application Support/CloudSync/agent"));
    cloud.runAtLoad = false;
    // keepAlive alone keeps this one among the helpers shown, while onDemand below has neither
    // flag.
    cloud.keepAlive = true;
    LaunchAgentItem apple = agent("com.apple.photoanalysisd", true);
    apple.isAppleItem = true;
    LaunchAgentItem disabled = agent("com.example.disabled", true);
    disabled.isDisabledInPlist = true;
    LaunchAgentItem onDemand = agent("com.example.ondemand", true);
    onDemand.runAtLoad = false;
    return {agent("com.sketchpad.updater", true,
                  QStringLiteral("/Applications/Sketchpad.app/Contents/MacOS/Sketchpad Updater")),
            cloud,
            apple,
            agent("org.backup.scheduler", true),
            disabled,
            agent("io.notes.sync", true),
            onDemand,
            agent("com.vendor.licensing", false)};
}

// The view model is declared after the services, moves and pause it is built on, so it is made
// last and destroyed first.
SpeedSample::SpeedSample(QObject *parent)
    : QObject(parent), viewModel(services.seams(), moves, {}, pause.pause())
{
    CPUMetrics cpu;
    // User and system add up to the published 71.5 %.
    cpu.userPercent = 62;
    cpu.systemPercent = 9.5;
    services.metrics.cpu.reply(cpu);
    services.metrics.memory.reply(speedMemory());
    services.metrics.thermal.reply(ThermalLevel::serious);
    services.processes.reply(speedProcesses());
    services.agents.reply(speedAgents());
    // The fakes answer at once, so both have published on return.
    viewModel.refreshLaunchAgents();
    viewModel.refreshSample();
}

// The map holds pointers to this object's members, so the sample must outlive the page.
QVariantMap SpeedSample::pageProperties(const QString &topic)
{
    return {{QStringLiteral("diagnostics"), QVariant::fromValue(&viewModel)},
            {QStringLiteral("moves"), QVariant::fromValue(&moves)},
            {QStringLiteral("topic"), topic}};
}

} // namespace tovrel::test
