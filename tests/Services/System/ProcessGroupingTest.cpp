/*
 * Checks how a process gets its group name and its plain description, and how processes that share
 * a group name are folded into one entry. The two naming functions run over tables in which
 * several rules can match one row, so the order of the rules is what the tables pin down. Grouping
 * is tested apart from naming: member() fills in the group name and role directly, so a changed
 * naming rule does not disturb those tests.
 */
#include "Services/System/ProcessGrouping.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using namespace ProcessGrouping;

// Paths are matched for simulators, virtual machines and emulators before bundles are looked at,
// then come bundle names and known programs, and the display name is the last resort.
TEST(ProcessGroupingTest, GroupNameIsTheFirstRuleThatApplies)
{
    struct Case
    {
        const char *displayName;
        const char *executablePath;
        std::optional<QString> bundleURL;
        const char *groupName;
    };
    // The node rule needs the whole file name, in any letter case: "NODE" matches, while "nodemon"
    // keeps its own name. Python and Ollama also match longer names, such as "python3.12" and
    // "ollama-runner". A bare "mdworker_shared" without a folder is still recognized, and sshd
    // meets no rule and so shows its display name.
    const Case cases[] = {
        {"launchd_sim",
         "/Library/Developer/CoreSimulator/Volumes/x/launchd_sim",
         {},
         "iOS Simulator Runtime"},
        // The simulator rule wins over a bundle on the same path, in any letter case.
        {"Sim", "/Applications/Xcode.app/Contents/Developer/CORESIMULATOR/sim", {}, "iOS Simulator Runtime"},
        {"x", "/Users/a/Library/Developer/Simulators/x", {}, "iOS Simulator Runtime"},
        {"VM",
         "/System/Library/Frameworks/Virtualization.framework/com.apple.Virtualization.VirtualMachine",
         {},
         "Docker & Virtualization VM"},
        {"com.docker",
         "/Applications/Docker.app/Contents/MacOS/com.docker.backend",
         {},
         "Docker & Virtualization VM"},
        {"qemu", "/opt/homebrew/bin/qemu-system-aarch64", {}, "Android Emulator (QEMU)"},
        {"emu", "/Users/a/Library/Android/sdk/emulator/emulator", {}, "Android Emulator (QEMU)"},
        // The first ".app/" on the path is the outermost bundle.
        {"Foo Helper",
         "/Applications/Foo.app/Contents/Frameworks/Foo Helper.app/Contents/MacOS/Foo Helper",
         {},
         "Foo"},
        {"Tool", "/Applications/Big.Tool.app/Contents/MacOS/Tool", {}, "Big.Tool"},
        // An outermost bundle named like a helper does not name the group; the bundle location does.
        {"Sync", "/Library/Sync HELPER.app/Contents/MacOS/sync", QStringLiteral("/Applications/Sync.app"),
         "Sync"},
        {"Quiet", "/Library/Quiet Helper.app/Contents/MacOS/quiet", {}, "Quiet"},
        {"node", "/opt/homebrew/bin/NODE", {}, "Node.js Processes"},
        {"nodemon", "/usr/local/bin/nodemon", {}, "nodemon"},
        {"java", "/usr/bin/java", {}, "Java / JVM"},
        {"python3.12", "/usr/bin/python3.12", {}, "Python Processes"},
        {"ollama", "/usr/local/bin/ollama-runner", {}, "Ollama (Local AI)"},
        {"mds_stores", "/System/Library/mds_stores", {}, "Spotlight Indexing"},
        {"mdworker_shared", "mdworker_shared", {}, "Spotlight Indexing"},
        {"WindowServer", "/System/Library/WindowServer", {}, "WindowServer (macOS Display)"},
        {"kernel_task", "kernel_task", {}, "kernel_task (macOS Thermal/Kernel)"},
        {"sshd", "/usr/sbin/sshd", {}, "sshd"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(deriveGroupName(QString::fromUtf8(c.displayName), QString::fromUtf8(c.executablePath),
                                  c.bundleURL),
                  QString::fromUtf8(c.groupName))
            << c.executablePath;
    }
}

// The role depends on the group name and on the path, and either can be enough: "launchd_sim" and
// "indexer" get their roles from the path alone.
TEST(ProcessGroupingTest, RoleTextIsTheFirstRuleThatApplies)
{
    struct Case
    {
        const char *groupName;
        const char *executablePath;
        // Only the opening words are compared, so the rest of a description can be reworded
        // without touching the table.
        const char *roleStart;
    };
    // Rules on the name come before the one on system folders: Safari lies under /System and is
    // still described as a browser. The two "thing" rows differ only in their path, which shows
    // that the location decides once no name matches.
    const Case cases[] = {
        {"WindowServer (macOS Display)", "/System/x", "Draws all macOS windows"},
        {"kernel_task (macOS Thermal/Kernel)", "kernel_task", "Core macOS kernel."},
        {"Safari", "/System/Applications/Safari.app/x", "Web browser tabs"},
        {"Google Chrome", "/Applications/Google Chrome.app/x", "Web browser tabs"},
        {"iOS Simulator Runtime", "/x", "Apple Xcode iOS Simulator"},
        {"launchd_sim", "/Library/CoreSimulator/launchd_sim", "Apple Xcode iOS Simulator"},
        // "Docker & Virtualization VM" meets the Docker rule before the emulator one.
        {"Docker & Virtualization VM", "/x", "Linux Virtual Machine powering Docker"},
        {"Android Emulator (QEMU)", "/x", "Virtual machine running an Android emulator"},
        {"Spotlight Indexing", "/x", "macOS Spotlight search indexer"},
        {"indexer", "/System/Library/mds_stores", "macOS Spotlight search indexer"},
        {"Ollama (Local AI)", "/x", "Local LLM server"},
        {"Visual Studio Code", "/Applications/Visual Studio Code.app/x",
         "Desktop app with Chromium/Electron"},
        {"Node.js Processes", "/usr/local/bin/node", "Local JavaScript/TypeScript"},
        {"Java / JVM", "/usr/bin/java", "Java Virtual Machine"},
        {"cron", "/usr/sbin/cron", "Built-in macOS background service"},
        {"thing", "/System/Library/thing", "Built-in macOS background service"},
        {"thing", "/opt/thing", "User application or background helper process."},
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(plainEnglishRole(QString::fromUtf8(c.groupName), QStringLiteral("any"),
                                     QString::fromUtf8(c.executablePath))
                        .startsWith(QString::fromUtf8(c.roleStart)))
            << c.groupName;
    }
    // The one description compared in full. The display name and the path are empty, so the group
    // name alone must lead to it.
    EXPECT_EQ(
        plainEnglishRole(QStringLiteral("Slack"), {}, {}),
        QStringLiteral("Desktop app with Chromium/Electron renderer helpers. Multiple workspaces or long "
                       "sessions accumulate RAM over time \u2014 relaunching refreshes memory."));
}

// Builds a process whose values can be traced back to its id: process 50 starts at tick 1050, lies
// at /bin/p50 and has the role "role of 50". Megabytes are decimal, so 300 becomes 300,000,000
// bytes.
ProcessItem member(qint32 pid, const char *group, double cpu, quint64 megabytes, bool isGUIApp = false)
{
    ProcessItem item;
    item.pid = pid;
    item.uid = 501;
    item.name = QString::fromUtf8(group);
    item.groupName = QString::fromUtf8(group);
    item.plainEnglishRole = QStringLiteral("role of ") + QString::number(pid);
    item.executablePath = QStringLiteral("/bin/p") + QString::number(pid);
    item.cpuPercent = cpu;
    item.memoryBytes = megabytes * 1'000'000;
    item.stateCode = QStringLiteral("S");
    item.startTicks = 1000 + static_cast<quint64>(pid);
    item.isGUIApp = isGUIApp;
    // These two describe the program doing the grouping, not the process. The owner matches the
    // member's uid, so a member is quittable unless a test changes something, and a member with id
    // 99 is the program itself.
    item.programUID = 501;
    item.programPID = 99;
    return item;
}

// In "App", process 12 leads with only 100 MB because it is the regular application; by memory
// alone it would be 11. In "Twins" both are applications of equal size, and the first one given is
// kept. "Plain" has no application, so 31 wins with 70 MB against 50.
TEST(ProcessGroupingTest, PrimaryIsARegularApplicationThenTheLargestMember)
{
    const QList<ProcessGroupItem> groups = buildProcessGroups({
        member(10, "App", 2, 300),
        member(11, "App", 1, 500),
        member(12, "App", 0.5, 100, true),
        member(20, "Twins", 0.4, 200, true),
        member(21, "Twins", 0.3, 200, true),
        member(30, "Plain", 0.2, 50),
        member(31, "Plain", 0.1, 70),
    });
    // Groups are ordered by total processor use: 2 + 1 + 0.5 = 3.5 for "App", then 0.7 for "Twins"
    // and 0.3 for "Plain".
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].name, QStringLiteral("App"));
    EXPECT_EQ(groups[0].id, groups[0].name);
    EXPECT_EQ(groups[0].primaryPID, 12);
    // The group takes over the description of its primary process, not that of its first member.
    EXPECT_EQ(groups[0].plainEnglishRole, QStringLiteral("role of 12"));
    EXPECT_EQ(groups[0].processCount, 3);
    EXPECT_DOUBLE_EQ(groups[0].totalCPUPercent, 3.5);
    EXPECT_EQ(groups[0].totalMemoryBytes, 900'000'000u);
    EXPECT_EQ(groups[1].name, QStringLiteral("Twins"));
    EXPECT_EQ(groups[1].primaryPID, 20);
    EXPECT_EQ(groups[2].primaryPID, 31);
}

TEST(ProcessGroupingTest, QuittableMembersAndRevealLocation)
{
    // Two different reasons for not being quittable: process 40 belongs to user 0, and process 41
    // has an ordinary owner but is marked as protected.
    ProcessItem root = member(40, "System", 0, 10);
    root.uid = 0;
    ProcessItem protectedMember = member(41, "System", 0, 20);
    protectedMember.isProtectedSystemProcess = true;
    ProcessItem self = member(99, "Mixed", 1, 5);
    ProcessItem helper = member(50, "Mixed", 0.5, 1);
    helper.bundleURL = QStringLiteral("/Applications/Mixed.app/Contents/Frameworks/Mixed Helper.app");
    ProcessItem main = member(51, "Mixed", 0.2, 400);
    ProcessItem other = member(52, "Mixed", 0.1, 2);
    other.bundleURL = QStringLiteral("/Applications/Mixed.app");

    const QList<ProcessGroupItem> groups =
        buildProcessGroups({self, helper, main, other, root, protectedMember});
    ASSERT_EQ(groups.size(), 2);
    const ProcessGroupItem &mixed = groups[0];
    EXPECT_EQ(mixed.primaryPID, 51);
    // This program's own process belongs to no group.
    EXPECT_EQ(mixed.processCount, 3);
    // 0.5 + 0.2 + 0.1. The program's own process would add 1.0 if it were counted.
    EXPECT_DOUBLE_EQ(mixed.totalCPUPercent, 0.8);
    EXPECT_EQ(mixed.pids, (QList<qint32>{50, 51, 52}));
    // Start ticks and ids run in parallel, so both lists must be filtered and ordered alike. A
    // quit request passes them on together to tell a process from a later one with the same id.
    EXPECT_EQ(mixed.pidStartTicks, (QList<quint64>{1050, 1051, 1052}));
    EXPECT_TRUE(mixed.canUserQuit);
    EXPECT_FALSE(mixed.isSystemGroup);
    // The first member with a bundle, even though the primary has none.
    EXPECT_EQ(mixed.revealURL,
              QStringLiteral("/Applications/Mixed.app/Contents/Frameworks/Mixed Helper.app"));

    const ProcessGroupItem &system = groups[1];
    // The group is still shown, but it offers no ids, so a quit has nothing to act on.
    EXPECT_TRUE(system.pids.isEmpty());
    EXPECT_FALSE(system.canUserQuit);
    EXPECT_TRUE(system.isSystemGroup);
    // No member has a bundle here, so the location falls back to the executable of the primary,
    // which is 41 with 20 MB against 10.
    EXPECT_EQ(system.revealURL, QStringLiteral("/bin/p41"));

    EXPECT_TRUE(buildProcessGroups({}).isEmpty());
}

} // namespace
} // namespace tovrel
