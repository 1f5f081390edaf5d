#include "Services/System/ProcessGrouping.h"

#include "Models/PathComponents.h"

#include <QHash>

#include <algorithm>
#include <initializer_list>

namespace tovrel::ProcessGrouping {

namespace {

bool containsAny(const QString &text, std::initializer_list<QLatin1String> parts)
{
    return std::any_of(parts.begin(), parts.end(), [&](QLatin1String part) { return text.contains(part); });
}

// The outermost bundle on the path: up to the first ".app/", the extension dropped.
QString outermostBundleName(const QString &executablePath)
{
    const qsizetype marker = executablePath.indexOf(QLatin1String(".app/"));
    if (marker < 0) {
        return {};
    }
    return deletingPathExtension(lastPathComponent(executablePath.left(marker + 4)));
}

} // namespace

QString deriveGroupName(const QString &displayName, const QString &executablePath,
                        const std::optional<QString> &bundleURL)
{
    const QString path = executablePath.toLower();
    if (containsAny(path, {QLatin1String("coresimulator"), QLatin1String("/simulators/")})) {
        return QStringLiteral("iOS Simulator Runtime");
    }
    if (containsAny(path, {QLatin1String("com.apple.virtualization.virtualmachine"),
                           QLatin1String("/docker.app/")})) {
        return QStringLiteral("Docker & Virtualization VM");
    }
    if (containsAny(path, {QLatin1String("qemu-system"), QLatin1String("android/sdk/emulator")})) {
        return QStringLiteral("Android Emulator (QEMU)");
    }
    if (const QString bundle = outermostBundleName(executablePath);
        !bundle.isEmpty() && !bundle.toLower().endsWith(QLatin1String("helper"))) {
        return bundle;
    }
    if (bundleURL) {
        if (const QString bundle = deletingPathExtension(lastPathComponent(*bundleURL)); !bundle.isEmpty()) {
            return bundle;
        }
    }
    const QString baseName = lastPathComponent(executablePath).toLower();
    if (baseName == QLatin1String("node")) {
        return QStringLiteral("Node.js Processes");
    }
    if (baseName == QLatin1String("java")) {
        return QStringLiteral("Java / JVM");
    }
    if (baseName.startsWith(QLatin1String("python"))) {
        return QStringLiteral("Python Processes");
    }
    if (baseName.contains(QLatin1String("ollama"))) {
        return QStringLiteral("Ollama (Local AI)");
    }
    if (baseName == QLatin1String("mds") || baseName == QLatin1String("mds_stores") ||
        baseName == QLatin1String("mdworker_shared")) {
        return QStringLiteral("Spotlight Indexing");
    }
    if (baseName == QLatin1String("windowserver")) {
        return QStringLiteral("WindowServer (macOS Display)");
    }
    if (baseName == QLatin1String("kernel_task")) {
        return QStringLiteral("kernel_task (macOS Thermal/Kernel)");
    }
    return displayName;
}

QString plainEnglishRole(const QString &groupName, const QString & /*displayName*/,
                         const QString &executablePath)
{
    const QString group = groupName.toLower();
    const QString path = executablePath.toLower();
    if (group.contains(QLatin1String("windowserver"))) {
        return QStringLiteral("Draws all macOS windows, animations & displays. High CPU usually comes from "
                              "4K/HiDPI screens, live video, or animated web tabs.");
    }
    if (group.contains(QLatin1String("kernel_task"))) {
        return QStringLiteral(
            "Core macOS kernel. High CPU here is macOS intentionally throttling your chip to "
            "cool down overheating \u2014 never force quit.");
    }
    if (containsAny(group, {QLatin1String("chrome"), QLatin1String("brave"), QLatin1String("opera"),
                            QLatin1String("firefox"), QLatin1String("safari")})) {
        return QStringLiteral(
            "Web browser tabs, extensions & GPU renderers. Each open tab or web app runs its own "
            "memory process \u2014 closing unused tabs frees gigabytes instantly.");
    }
    if (group.contains(QLatin1String("ios simulator")) || path.contains(QLatin1String("coresimulator"))) {
        return QStringLiteral(
            "Apple Xcode iOS Simulator running a full virtual iPhone/iPad OS in RAM. Quitting "
            "Simulator.app reclaims huge memory immediately.");
    }
    if (containsAny(group, {QLatin1String("docker"), QLatin1String("virtualization")})) {
        return QStringLiteral(
            "Linux Virtual Machine powering Docker containers. Reserves a large fixed RAM block "
            "while Docker Desktop is running.");
    }
    if (containsAny(group, {QLatin1String("qemu"), QLatin1String("android emulator")})) {
        return QStringLiteral(
            "Virtual machine running an Android emulator image in RAM. Closing the emulator "
            "immediately frees its allocated gigabytes.");
    }
    if (group.contains(QLatin1String("spotlight")) || path.contains(QLatin1String("mds_stores"))) {
        return QStringLiteral(
            "macOS Spotlight search indexer scanning changed files. Temporarily spikes CPU/RAM "
            "after big downloads or OS updates.");
    }
    if (group.contains(QLatin1String("ollama"))) {
        return QStringLiteral(
            "Local LLM server holding AI model weights in unified Apple Silicon memory. Unload "
            "unused models or quit Ollama to free RAM.");
    }
    if (containsAny(group, {QLatin1String("claude"), QLatin1String("chatgpt"), QLatin1String("slack"),
                            QLatin1String("cursor"), QLatin1String("antigravity"),
                            QLatin1String("visual studio code")})) {
        return QStringLiteral(
            "Desktop app with Chromium/Electron renderer helpers. Multiple workspaces or long "
            "sessions accumulate RAM over time \u2014 relaunching refreshes memory.");
    }
    if (group.contains(QLatin1String("node.js"))) {
        return QStringLiteral("Local JavaScript/TypeScript dev servers, build watchers, or CLI workers "
                              "running in the background.");
    }
    if (group.contains(QLatin1String("java"))) {
        return QStringLiteral("Java Virtual Machine (IDE backend, Gradle daemon, or local service) holding a "
                              "reserved heap in memory.");
    }
    if (path.startsWith(QLatin1String("/system/")) || path.startsWith(QLatin1String("/usr/"))) {
        return QStringLiteral("Built-in macOS background service managed by the operating system.");
    }
    return QStringLiteral("User application or background helper process.");
}

QList<ProcessGroupItem> buildProcessGroups(const QList<ProcessItem> &processes)
{
    // Groups in the order their first member appears, each with its members in input order.
    QList<QList<const ProcessItem *>> members;
    QHash<QString, qsizetype> groupIndex;
    for (const ProcessItem &process : processes) {
        // The cleaner is not one of the applications it tells about or offers to quit: drawing its own
        // window would make it the busiest right after every switch.
        if (process.isThisProgram()) {
            continue;
        }
        const auto found = groupIndex.constFind(process.groupName);
        if (found == groupIndex.cend()) {
            groupIndex.insert(process.groupName, members.size());
            members.append({&process});
        } else {
            members[*found].append(&process);
        }
    }

    QList<ProcessGroupItem> groups;
    groups.reserve(members.size());
    for (const QList<const ProcessItem *> &group : members) {
        const ProcessItem *primary = group.first();
        for (const ProcessItem *member : group) {
            if ((!primary->isGUIApp && member->isGUIApp) ||
                (primary->isGUIApp == member->isGUIApp && member->memoryBytes > primary->memoryBytes)) {
                primary = member;
            }
        }
        ProcessGroupItem item;
        item.id = primary->groupName;
        item.name = primary->groupName;
        item.plainEnglishRole = primary->plainEnglishRole;
        item.processCount = group.size();
        item.primaryPID = primary->pid;
        std::optional<QString> firstBundle;
        for (const ProcessItem *member : group) {
            item.totalCPUPercent += member->cpuPercent;
            item.totalMemoryBytes += member->memoryBytes;
            if (member->canUserQuit()) {
                item.pids.append(member->pid);
                item.pidStartTicks.append(member->startTicks);
            }
            if (!firstBundle && member->bundleURL) {
                firstBundle = member->bundleURL;
            }
        }
        item.revealURL = firstBundle.value_or(primary->executablePath);
        item.canUserQuit = !item.pids.isEmpty();
        item.isSystemGroup = !item.canUserQuit;
        groups.append(std::move(item));
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const ProcessGroupItem &left, const ProcessGroupItem &right) {
                         return left.totalMemoryBytes > right.totalMemoryBytes;
                     });
    return groups;
}

} // namespace tovrel::ProcessGrouping
