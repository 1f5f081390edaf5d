#include "Services/System/DiagnosticsAnalyzer.h"

#include "Models/ByteFormatting.h"
#include "Models/FixedDecimal.h"
#include "Models/ShownName.h"

#include <QStringList>

#include <algorithm>

namespace tovrel::DiagnosticsAnalyzer {

namespace {

using namespace DiagnosticActionKindCase;

constexpr qsizetype maxUnresponsiveCards = 3;
constexpr qsizetype maxHotGroups = 2;
constexpr qsizetype maxRunawayCards = 2;
constexpr qsizetype maxMemoryConsumers = 4;
constexpr double kernelTaskThrottlingPercent = 30.0;
constexpr double kernelTaskTitlePercent = 25.0;
constexpr double hotGroupPercent = 35.0;
constexpr double runawayPercent = 85.0;
constexpr double runawayWarningPercent = 150.0;
constexpr double heavySwapGigabytes = 4.0;
constexpr double highMemoryFraction = 0.72;
constexpr quint64 quittableMemoryBytes = 1'000'000'000;
constexpr qint64 criticalFreeBytes = 10'000'000'000;
constexpr qsizetype launchAgentThreshold = 4;

QString plural(qint64 count, const char *suffix)
{
    return count == 1 ? QString() : QString::fromLatin1(suffix);
}

DiagnosticAction action(const QString &title, const QString &systemImage, bool isDestructive,
                        DiagnosticActionKind kind)
{
    DiagnosticAction made;
    made.title = title;
    made.systemImage = systemImage;
    made.isDestructive = isDestructive;
    made.kind = std::move(kind);
    return made;
}

DiagnosticAction quitGroupAction(const ProcessGroupItem &group, const QString &title,
                                 const QString &systemImage)
{
    return action(title, systemImage, true, QuitProcessGroup{group.pids, group.name, false});
}

DiagnosticAction revealAction(const QString &url)
{
    return action(QStringLiteral("Reveal in Finder"), QStringLiteral("folder"), false, RevealURL{url});
}

void addUnresponsiveCards(const SystemTelemetrySnapshot &snapshot, QList<DiagnosticCard> &cards)
{
    qsizetype made = 0;
    for (const ProcessItem &process : snapshot.processes) {
        if (made == maxUnresponsiveCards) {
            break;
        }
        if (!process.isUnresponsiveSuspected || !process.canUserQuit()) {
            continue;
        }
        ++made;
        const QString state = process.stateDescription();
        DiagnosticCard card;
        card.id = QStringLiteral("unresponsive-") + QString::number(process.pid);
        card.title = ShownName::name(process.name) + QStringLiteral(" Appears Unresponsive (") + state +
                     QLatin1Char(')');
        card.summary = QStringLiteral("PID ") + QString::number(process.pid) +
                       QStringLiteral(" is stuck in '") + state + QStringLiteral("' using ") +
                       ByteFormatting::memory(process.memoryBytes) + QStringLiteral(" RAM.");
        card.plainEnglishDetail =
            process.plainEnglishRole +
            QStringLiteral(" If the app window is frozen or spinning, Force Quitting clears it safely.");
        card.severity = HealthSeverity::critical;
        card.categorySymbol = QStringLiteral("exclamationmark.triangle.fill");
        card.actions = {action(QStringLiteral("Force Quit ") + ShownName::name(process.name),
                               QStringLiteral("xmark.octagon.fill"), true,
                               QuitProcess{process.pid, process.name, true}),
                        revealAction(process.revealURL())};
        cards << card;
    }
}

void addHeatCard(const SystemTelemetrySnapshot &snapshot, QList<DiagnosticCard> &cards)
{
    const ThermalLevel thermal = snapshot.thermal;
    const double kernelTask = snapshot.kernelTaskCPUPercent;
    if (thermal < ThermalLevel::serious && !(kernelTask >= kernelTaskThrottlingPercent)) {
        return;
    }

    QList<ProcessGroupItem> hotGroups;
    for (const ProcessGroupItem &group : snapshot.processGroups) {
        if (hotGroups.size() == maxHotGroups) {
            break;
        }
        if (!group.isSystemGroup && group.totalCPUPercent >= hotGroupPercent) {
            hotGroups << group;
        }
    }

    const bool kernelTaskNamed = kernelTask >= kernelTaskTitlePercent;
    DiagnosticCard card;
    card.id = QStringLiteral("thermal-throttling");
    card.title = kernelTaskNamed
                     ? QStringLiteral("Thermal Throttling Active (kernel_task ") +
                           fixedDecimal(kernelTask, 0) + QStringLiteral("%)")
                     : QStringLiteral("Mac Is Running Hot (") + shortLabel(thermal) + QLatin1Char(')');
    card.summary = explanation(thermal);

    QString detail =
        kernelTaskNamed
            ? QStringLiteral("kernel_task is at ") + fixedDecimal(kernelTask, 0) +
                  QStringLiteral("% CPU — macOS intentionally reserves CPU cycles to cool your chip down "
                                 "(this is normal thermal protection, never kill kernel_task).")
            : QStringLiteral("macOS reports thermal state '") + rawValue(thermal) +
                  QStringLiteral("', triggering higher fan speeds or CPU throttling.");
    if (hotGroups.isEmpty()) {
        detail += QStringLiteral(" Keep airflow vents clear and let heavy tasks finish.");
    } else {
        QStringList named;
        for (const ProcessGroupItem &group : hotGroups) {
            named << ShownName::name(group.name) + QStringLiteral(" (") +
                         fixedDecimal(group.totalCPUPercent, 0) + QStringLiteral("%)");
        }
        detail += QStringLiteral(" Top heat-generating apps right now: ") + named.join(QStringLiteral(", ")) +
                  QStringLiteral(". Quitting unneeded heavy apps cools your Mac and drops kernel_task CPU.");
    }
    card.plainEnglishDetail = detail;
    card.severity = thermal == ThermalLevel::critical ? HealthSeverity::critical : HealthSeverity::warning;
    card.categorySymbol = QStringLiteral("thermometer.high");
    for (const ProcessGroupItem &group : hotGroups) {
        if (group.canUserQuit) {
            card.actions << quitGroupAction(
                group,
                QStringLiteral("Quit ") + ShownName::name(group.name) + QStringLiteral(" (") +
                    fixedDecimal(group.totalCPUPercent, 0) + QStringLiteral("% CPU)"),
                QStringLiteral("power"));
        }
    }
    cards << card;
}

void addRunawayCards(const SystemTelemetrySnapshot &snapshot, QList<DiagnosticCard> &cards)
{
    QList<ProcessGroupItem> candidates;
    for (const ProcessGroupItem &group : snapshot.processGroups) {
        if (!group.isSystemGroup && group.totalCPUPercent >= runawayPercent) {
            candidates << group;
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto &left, const auto &right) {
        return left.totalCPUPercent > right.totalCPUPercent;
    });

    for (const ProcessGroupItem &group : candidates.first(std::min(candidates.size(), maxRunawayCards))) {
        DiagnosticCard card;
        card.id = QStringLiteral("runaway-cpu-") + group.id;
        card.title = QStringLiteral("High CPU Usage: ") + ShownName::name(group.name) + QStringLiteral(" (") +
                     fixedDecimal(group.totalCPUPercent, 0) + QStringLiteral("%)");
        card.summary = ShownName::name(group.name) + QStringLiteral(" (") +
                       QString::number(group.processCount) + QStringLiteral(" process") +
                       plural(group.processCount, "es") + QStringLiteral(") is using ") +
                       fixedDecimal(group.totalCPUPercent, 1) + QStringLiteral("% CPU and ") +
                       ByteFormatting::memory(group.totalMemoryBytes) + QStringLiteral(" RAM.");
        card.plainEnglishDetail =
            group.plainEnglishRole +
            QStringLiteral(" If you aren't actively using it right now, quitting and relaunching "
                           "often stops runaway threads and quiets fans.");
        card.severity = group.totalCPUPercent >= runawayWarningPercent ? HealthSeverity::warning
                                                                       : HealthSeverity::advisory;
        card.categorySymbol = QStringLiteral("flame.fill");
        if (group.canUserQuit) {
            card.actions << quitGroupAction(group, QStringLiteral("Quit ") + ShownName::name(group.name),
                                            QStringLiteral("power"));
        }
        card.actions << revealAction(group.revealURL);
        cards << card;
    }
}

void addMemoryCard(const SystemTelemetrySnapshot &snapshot, QList<DiagnosticCard> &cards)
{
    const MemoryMetrics &memory = snapshot.memory;
    const double swapGigabytes = static_cast<double>(memory.swapUsedBytes) / 1'000'000'000.0;
    const quint64 used = memory.usedBytes();
    const MemoryPressureLevel pressure = memory.pressureLevel;
    if (pressure == MemoryPressureLevel::normal && !(swapGigabytes >= heavySwapGigabytes) &&
        !(memory.usedFraction() >= highMemoryFraction)) {
        return;
    }

    QList<ProcessGroupItem> consumers = snapshot.processGroups;
    std::stable_sort(consumers.begin(), consumers.end(), [](const auto &left, const auto &right) {
        return left.totalMemoryBytes > right.totalMemoryBytes;
    });
    consumers = consumers.first(std::min(consumers.size(), maxMemoryConsumers));

    DiagnosticCard card;
    card.id = QStringLiteral("memory-pressure");
    if (pressure != MemoryPressureLevel::normal) {
        card.title = QStringLiteral("Memory Pressure Is ") + rawValue(pressure) + QStringLiteral(" (") +
                     ByteFormatting::memory(used) + QStringLiteral(" Used)");
    } else if (swapGigabytes >= heavySwapGigabytes) {
        card.title = QStringLiteral("Heavy RAM & Swap Usage (") + ByteFormatting::memory(used) +
                     QStringLiteral(" RAM + ") + ByteFormatting::memory(memory.swapUsedBytes) +
                     QStringLiteral(" Swap)");
    } else {
        card.title = QStringLiteral("High Active Memory Usage (") + ByteFormatting::memory(used) +
                     QStringLiteral(" of ") + ByteFormatting::memory(memory.physicalTotalBytes) +
                     QLatin1Char(')');
    }
    card.summary = QStringLiteral("App ") + ByteFormatting::memory(memory.appMemoryBytes) +
                   QStringLiteral(" + Wired ") + ByteFormatting::memory(memory.wiredBytes) +
                   QStringLiteral(" + Compressed ") + ByteFormatting::memory(memory.compressedBytes) +
                   QStringLiteral(" (Pressure: ") + rawValue(pressure) + QStringLiteral(").");

    QStringList labels;
    for (const ProcessGroupItem &group : consumers) {
        labels << ShownName::name(group.name) + QStringLiteral(" (") +
                      ByteFormatting::memory(group.totalMemoryBytes) + QStringLiteral(" across ") +
                      QString::number(group.processCount) + QStringLiteral(" proc") +
                      plural(group.processCount, "s") + QLatin1Char(')');
    }
    card.plainEnglishDetail =
        QStringLiteral("Biggest RAM consumers grouped across all helper processes: ") +
        labels.join(QStringLiteral(", ")) +
        QStringLiteral(
            ". Note: macOS uses spare RAM intentionally — avoid fake 'RAM cleaner' tools that flush disk "
            "cache; instead close browsers, simulators, or VMs you aren't actively using.");
    card.severity =
        severity(pressure) == HealthSeverity::healthy ? HealthSeverity::advisory : severity(pressure);
    card.categorySymbol = QStringLiteral("memorychip.fill");
    for (const ProcessGroupItem &group : consumers) {
        if (group.canUserQuit && group.totalMemoryBytes >= quittableMemoryBytes) {
            card.actions << quitGroupAction(
                group,
                QStringLiteral("Quit ") + ShownName::name(group.name) + QStringLiteral(" (") +
                    ByteFormatting::memory(group.totalMemoryBytes) + QLatin1Char(')'),
                QStringLiteral("memorychip"));
        }
    }
    cards << card;
}

void addLowDiskCard(const SystemTelemetrySnapshot &snapshot, QList<DiagnosticCard> &cards)
{
    const DiskSpaceInfo &disk = snapshot.disk;
    if (!disk.isLowForSwap()) {
        return;
    }
    DiagnosticCard card;
    card.id = QStringLiteral("low-ssd-swap");
    card.title = QStringLiteral("Low Free SSD Space (") + ByteFormatting::string(disk.strictlyFreeBytes) +
                 QStringLiteral(" Strictly Free)");
    card.summary = QStringLiteral("macOS needs free SSD headroom for virtual memory swap (") +
                   ByteFormatting::memory(snapshot.memory.swapUsedBytes) +
                   QStringLiteral(" active) and APFS snapshots.");
    card.plainEnglishDetail = QStringLiteral(
        "Below 20 GB free SSD space, swap contention causes beachballs and sluggish app switching. "
        "Use Large & Stale Files or Unused Apps to free space safely.");
    card.severity =
        disk.strictlyFreeBytes < criticalFreeBytes ? HealthSeverity::critical : HealthSeverity::warning;
    card.categorySymbol = QStringLiteral("internaldrive.fill");
    card.actions = {action(QStringLiteral("Find Large & Stale Files"),
                           QStringLiteral("externaldrive.badge.timemachine"), false, OpenLargeFiles{}),
                    action(QStringLiteral("Review Unused Apps"), QStringLiteral("square.stack.3d.up.slash"),
                           false, OpenUnusedApps{})};
    cards << card;
}

void addLaunchAgentCard(const QList<LaunchAgentItem> &launchAgents, QList<DiagnosticCard> &cards)
{
    QList<LaunchAgentItem> active;
    for (const LaunchAgentItem &agent : launchAgents) {
        if (agent.isUserOwned && !agent.isAppleItem && !agent.isDisabledInPlist) {
            active << agent;
        }
    }
    if (active.size() < launchAgentThreshold) {
        return;
    }
    DiagnosticCard card;
    card.id = QStringLiteral("launch-agents-bloat");
    card.title =
        QString::number(active.size()) + QStringLiteral(" Third-Party Background LaunchAgents Active");
    card.summary = QStringLiteral(
        "Helpers in ~/Library/LaunchAgents launch automatically at login and stay resident in memory.");
    card.plainEnglishDetail = QStringLiteral(
        "Updaters and background daemons often linger even after you stop using their parent app. "
        "Review the Login Items & LaunchAgents tab below to disable unwanted ones.");
    card.severity = HealthSeverity::advisory;
    card.categorySymbol = QStringLiteral("bolt.badge.clock.fill");
    card.actions = {action(QStringLiteral("Inspect LaunchAgents Below"), QStringLiteral("bolt.badge.clock"),
                           false, InspectLaunchAgent{active.first()}),
                    action(QStringLiteral("Open Login Items Settings"), QStringLiteral("gearshape"), false,
                           OpenLoginItemsSettings{})};
    cards << card;
}

DiagnosticCard healthyCard(const SystemTelemetrySnapshot &snapshot)
{
    DiagnosticCard card;
    card.id = QStringLiteral("system-healthy");
    // Heat that was not measured is neither called healthy nor given a level.
    const bool isHeatKnown = snapshot.thermal != ThermalLevel::unreadable;
    card.title = isHeatKnown ? QStringLiteral("Mac Performance & Thermals Look Healthy")
                             : QStringLiteral("Mac Performance Looks Healthy");
    card.summary = QStringLiteral("CPU is ") + fixedDecimal(snapshot.cpu.totalActivePercent(), 0) +
                   (isHeatKnown ? QStringLiteral("%, thermal state is ") + shortLabel(snapshot.thermal)
                                : QStringLiteral("%, the heat can\u2019t be read here")) +
                   QStringLiteral(", and memory pressure is ") + rawValue(snapshot.memory.pressureLevel) +
                   QLatin1Char('.');
    card.plainEnglishDetail = QStringLiteral(
        "No runaway CPU apps, thermal throttling, unresponsive apps, or low-SSD swap bottlenecks detected.");
    card.severity = HealthSeverity::healthy;
    card.categorySymbol = QStringLiteral("checkmark.seal.fill");
    return card;
}

} // namespace

QList<DiagnosticCard> analyze(const SystemTelemetrySnapshot &snapshot,
                              const QList<LaunchAgentItem> &launchAgents)
{
    QList<DiagnosticCard> cards;
    addUnresponsiveCards(snapshot, cards);
    addHeatCard(snapshot, cards);
    addRunawayCards(snapshot, cards);
    addMemoryCard(snapshot, cards);
    addLowDiskCard(snapshot, cards);
    addLaunchAgentCard(launchAgents, cards);
    if (cards.isEmpty()) {
        cards << healthyCard(snapshot);
    }
    std::stable_sort(cards.begin(), cards.end(), [](const DiagnosticCard &left, const DiagnosticCard &right) {
        return left.severity > right.severity;
    });
    return cards;
}

} // namespace tovrel::DiagnosticsAnalyzer
