/*
 * Checks sampling of the process table and quitting of processes. A script in place of ps supplies
 * the rows, a fixture proc tree the start times, processor ticks and executable paths, and a fake
 * provider the running applications. The service keeps state between calls: the previous sample is
 * the base for processor shares and for noticing long waits, and a quit is checked against what
 * was sampled. Tests therefore set output and tree first, then sample, then quit. The quit tests
 * signal real children, whose owners and start ticks come from the fixture.
 */
#include "Services/System/ProcessMonitorService.h"

#include "support/ChildProcess.h"
#include "support/FakeRunningApplicationsProvider.h"
#include "support/ProcTreeBuilder.h"
#include "support/QtPrinting.h"
#include "support/TemporaryHome.h"

#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace tovrel {
namespace {

using test::ChildProcess;
using test::FakeRunningApplicationsProvider;
using test::FixtureProcess;
using test::ProcTreeBuilder;
using test::TemporaryHome;

// The time the service believes it is. Launch dates are set relative to it, so how long an
// application has been starting does not depend on when the test runs.
const QDateTime sampleTime = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);

// A sampler on a fixture proc tree, with a stand-in for "ps" that prints what the test wrote.
class ProcessMonitorServiceTest : public ::testing::Test
{
protected:
    // The script writes its arguments to one file and prints the content of another, so a test can
    // check how ps was called and change its output without rewriting the script. The uptime of
    // 1000 seconds is the base that later samples move on from.
    ProcessMonitorServiceTest()
    {
        writePSScript("#!/bin/sh\nprintf '%s\\n' \"$*\" > '" +
                      QFile::encodeName(home.filePath("ps-arguments")) + "'\ncat '" +
                      QFile::encodeName(home.filePath("ps-output")) + "'\n");
        proc.setUptime(1000);
    }

    // Replaces an earlier script completely, so a test can put in a different one after the
    // constructor has run. Without the owner's execute permission the service could not start it.
    void writePSScript(const QByteArray &script)
    {
        const QString path = home.filePath(QStringLiteral("ps"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(script);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Replaces the whole output. It takes effect the next time the service runs ps, and the proc
    // tree is not touched.
    void setPSOutput(const QByteArray &output)
    {
        QFile file(home.filePath(QStringLiteral("ps-output")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(output);
    }

    // The session belongs to user 501 and the program has id 99, which the rows in the tests refer
    // to. At 100 ticks a second, two seconds of uptime are 200 ticks. The provider is shared and
    // not copied, so a test can change its applications after the service has been built.
    ProcessMonitorSettings settings() const
    {
        return {.psPath = home.filePath(QStringLiteral("ps")),
                .psTimeLimit = std::chrono::seconds(10),
                .procRoot = proc.root(),
                .applications = applications,
                .clock = [] { return sampleTime; },
                .userId = 501,
                .ownPid = 99,
                .clockTicksPerSecond = 100};
    }

    // The pointer leads into the given sample and is valid only while that sample lives unchanged.
    // Null means the process is not listed, which some tests expect.
    static const ProcessItem *find(const ProcessMonitorService::Sample &sample, qint32 pid)
    {
        for (const ProcessItem &process : sample.processes) {
            if (process.pid == pid) {
                return &process;
            }
        }
        return nullptr;
    }

    // Comes before proc, whose path is taken from it during initialization.
    TemporaryHome home;
    ProcTreeBuilder proc{home.filePath(QStringLiteral("proc"))};
    std::shared_ptr<FakeRunningApplicationsProvider> applications =
        std::make_shared<FakeRunningApplicationsProvider>();
};

// An application launched ten minutes before the sample time. Its executable path follows from the
// bundle and the name: "/Applications/Mail.app" and "Mail" give
// "/Applications/Mail.app/Contents/MacOS/Mail".
RunningApplication application(qint32 pid, const char *name, const char *identifier, const char *bundle)
{
    RunningApplication app;
    app.processIdentifier = pid;
    app.localizedName = QString::fromUtf8(name);
    app.bundleIdentifier = QString::fromUtf8(identifier);
    app.bundlePath = QString::fromUtf8(bundle);
    app.executablePath = app.bundlePath + QStringLiteral("/Contents/MacOS/") + app.localizedName;
    app.launchDate = sampleTime.addSecs(-600);
    return app;
}

TEST_F(ProcessMonitorServiceTest, ASampleNamesFlagsAndOrdersTheProcesses)
{
    constexpr quint32 kernelThread = ProcessStat::kernelThreadFlag;
    proc.addProcess({.pid = 1, .parentPid = 0, .name = QStringLiteral("init"), .uid = 0});
    proc.addProcess(
        {.pid = 2, .parentPid = 0, .name = QStringLiteral("kthreadd"), .flags = kernelThread, .uid = 0});
    // Process 3 is in the tree with the kernel flag. Process 4 appears only in the ps output, so
    // its parent, process 2, is what shows it to be a kernel thread.
    proc.addProcess(
        {.pid = 3, .parentPid = 2, .name = QStringLiteral("kworker/0:1"), .flags = kernelThread, .uid = 0});
    proc.addProcess(
        {.pid = 300,
         .name = QStringLiteral("Finder"),
         .executable = QStringLiteral("/System/Library/CoreServices/Finder.app/Contents/MacOS/Finder")});
    proc.addProcess({.pid = 400,
                     .name = QStringLiteral("Mail"),
                     .startTicks = 4321,
                     .executable = QStringLiteral("/Applications/Mail.app/Contents/MacOS/Mail")});
    proc.addProcess({.pid = 500,
                     .name = QStringLiteral("python3.12-with-"),
                     .executable = QStringLiteral("/usr/bin/python3.12-with-a-long-name")});
    // Has no executable in the tree, so both its path and its name come from the ps row, space
    // included.
    proc.addProcess({.pid = 600, .name = QStringLiteral("my tool")});
    proc.addProcess({.pid = 700,
                     .name = QStringLiteral("DockExtra"),
                     .executable = QStringLiteral("/Applications/DockExtra.app/Contents/MacOS/DockExtra")});
    applications->applications = {
        application(400, "Mail", "com.apple.mail", "/Applications/Mail.app"),
        application(700, "Dock Extra", "com.apple.dock.extra", "/Applications/DockExtra.app"),
    };
    // The rows are not in order of processor use, and several shares are equal, so the sorting and
    // its handling of ties both show in the result.
    setPSOutput("    1     0   0.5  9000 Ss      0 init\n"
                "    2     0   0.0     0 S       0 kthreadd\n"
                "    3     2   1.5     0 I       0 kworker/0:1\n"
                "    4     2   2.0     0 I       0 kworker/1:0\n"
                "  300     1   0.5  2048 S     501 Finder\n"
                "  400     1   7.0 40000 S     501 Mail\n"
                "  500     1   7.0  1000 R+    501 python3.12-with-\n"
                "  600     1   3.5   100 S     501 my tool\n"
                "  700     1   0.0   100 S     501 DockExtra\n"
                "  800     1   0.0   100 S     501 kernel_task\n"
                "  801     1   0.0   100 S     501 finder\n");

    ProcessMonitorService service(settings());
    const ProcessMonitorService::Sample sample = service.fetchProcessesAndGroups();

    QList<qint32> order;
    for (const ProcessItem &process : sample.processes) {
        order.append(process.pid);
    }
    // Processor use, highest first; equal shares keep the order of "ps".
    EXPECT_EQ(order, (QList<qint32>{400, 500, 0, 600, 1, 300, 700, 800, 801}));
    // The equals sign after each column makes ps print no header, so the first line is already a
    // process. The command comes last because it may contain spaces.
    QFile arguments(home.filePath(QStringLiteral("ps-arguments")));
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    EXPECT_EQ(arguments.readAll(), QByteArray("-axo pid=,ppid=,pcpu=,rss=,state=,uid=,comm=\n"));

    // Kernel threads are folded into one entry with id 0, which has no ps row of its own. Its use
    // is the sum of processes 2, 3 and 4: 0.0 + 1.5 + 2.0 = 3.5.
    const ProcessItem *kernel = find(sample, 0);
    ASSERT_NE(kernel, nullptr);
    EXPECT_EQ(kernel->name, QStringLiteral("kernel_task"));
    EXPECT_DOUBLE_EQ(kernel->cpuPercent, 3.5);
    EXPECT_TRUE(kernel->isKernelTask);
    EXPECT_TRUE(kernel->isProtectedSystemProcess);
    EXPECT_EQ(kernel->groupName, QStringLiteral("kernel_task (macOS Thermal/Kernel)"));
    // The threads must not be listed beside the entry that sums them up, or their use would be
    // shown twice.
    EXPECT_EQ(find(sample, 2), nullptr);
    EXPECT_EQ(find(sample, 3), nullptr);

    const ProcessItem *mail = find(sample, 400);
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->name, QStringLiteral("Mail"));
    EXPECT_EQ(mail->bundleIdentifier, QStringLiteral("com.apple.mail"));
    EXPECT_EQ(mail->bundleURL, QStringLiteral("/Applications/Mail.app"));
    EXPECT_TRUE(mail->isGUIApp);
    EXPECT_FALSE(mail->isProtectedSystemProcess);
    // ps reports KiB, so 40000 becomes 40000 * 1024 = 40,960,000 bytes.
    EXPECT_EQ(mail->memoryBytes, 40'960'000u);
    EXPECT_TRUE(mail->canUserQuit());
    // The start tick is read from the proc tree, as the ps columns do not include it. A later quit
    // depends on it.
    EXPECT_EQ(mail->startTicks, 4321u);

    // The proc tree gives the whole executable path where "ps" cuts the name short.
    const ProcessItem *python = find(sample, 500);
    ASSERT_NE(python, nullptr);
    EXPECT_EQ(python->executablePath, QStringLiteral("/usr/bin/python3.12-with-a-long-name"));
    EXPECT_EQ(python->name, QStringLiteral("python3.12-with-a-long-name"));
    EXPECT_EQ(python->groupName, QStringLiteral("Python Processes"));
    EXPECT_EQ(python->stateCode, QStringLiteral("R+"));
    EXPECT_FALSE(python->isGUIApp);

    const ProcessItem *tool = find(sample, 600);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->name, QStringLiteral("my tool"));
    EXPECT_EQ(tool->executablePath, QStringLiteral("my tool"));
    EXPECT_EQ(tool->plainEnglishRole, QStringLiteral("User application or background helper process."));

    // Three separate reasons for protection: the owner, an exact process name and the bundle
    // identifier of the application.
    EXPECT_TRUE(find(sample, 1)->isProtectedSystemProcess) << "user 0";
    EXPECT_TRUE(find(sample, 300)->isProtectedSystemProcess) << "Finder by name";
    EXPECT_TRUE(find(sample, 700)->isProtectedSystemProcess) << "dock bundle identifier";
    EXPECT_FALSE(find(sample, 1)->isKernelTask);
    // The name alone makes a process a kernel task here, although it has an ordinary owner and an
    // id other than 0.
    EXPECT_TRUE(find(sample, 800)->isKernelTask) << "named like the kernel";
    EXPECT_TRUE(find(sample, 800)->isProtectedSystemProcess);
    EXPECT_FALSE(find(sample, 801)->isProtectedSystemProcess) << "names compare exactly";

    ASSERT_FALSE(sample.groups.isEmpty());
    // Mail and the Python group are tied at 7.0, and Mail comes first, as it does among the
    // processes.
    EXPECT_EQ(sample.groups.first().name, QStringLiteral("Mail"));
    EXPECT_EQ(sample.groups.first().revealURL, QStringLiteral("/Applications/Mail.app"));
    EXPECT_EQ(sample.groups.first().pids, (QList<qint32>{400}));
    EXPECT_EQ(sample.groups.first().pidStartTicks, (QList<quint64>{4321}));
}

// Neither process has the kernel thread flag in the tree. If id 2 were enough, both would vanish
// into the kernel entry and the user could not quit them.
TEST_F(ProcessMonitorServiceTest, WithoutKernelThreadsProcessTwoAndItsChildrenAreOrdinary)
{
    // Inside a container, process 2 is a program like any other.
    proc.addProcess({.pid = 2, .parentPid = 1, .name = QStringLiteral("shell"), .uid = 501});
    proc.addProcess({.pid = 3, .parentPid = 2, .name = QStringLiteral("worker"), .uid = 501});
    setPSOutput("2 1 1.0 100 S 501 shell\n3 2 2.0 200 S 501 worker\n");

    const ProcessMonitorService::Sample sample = ProcessMonitorService(settings()).fetchProcessesAndGroups();
    QList<qint32> order;
    for (const ProcessItem &process : sample.processes) {
        EXPECT_FALSE(process.isKernelTask) << process.pid;
        EXPECT_TRUE(process.canUserQuit()) << process.pid;
        order.append(process.pid);
    }
    EXPECT_EQ(order, (QList<qint32>{3, 2}));
}

// The program has id 99 and starts helpers such as ps and launchctl. They are told apart by their
// parent, not by their name, so the ps with parent 1 is kept.
TEST_F(ProcessMonitorServiceTest, ThisProgramsOwnChildrenAreLeftOut)
{
    proc.addProcess({.pid = 99, .parentPid = 1, .name = QStringLiteral("tovrel")});
    proc.addProcess({.pid = 800, .parentPid = 99, .name = QStringLiteral("ps")});
    proc.addProcess({.pid = 801, .parentPid = 99, .name = QStringLiteral("launchctl")});
    proc.addProcess({.pid = 802, .parentPid = 1, .name = QStringLiteral("ps")});
    setPSOutput("99 1 20.0 5000 S 501 tovrel\n"
                "800 99 100.0 300 R 501 ps\n"
                "801 99 33.0 200 S 501 launchctl\n"
                "802 1 1.0 300 S 501 ps\n");
    // One service takes both samples, because the second one needs the ticks kept from the first.
    ProcessMonitorService service(settings());
    // The second sample measures shares, where a newcomer gets its lifetime share.
    service.fetchProcessesAndGroups();
    proc.setUptime(1002);
    const ProcessMonitorService::Sample sample = service.fetchProcessesAndGroups();

    QList<qint32> shown;
    for (const ProcessItem &process : sample.processes) {
        shown.append(process.pid);
    }
    // This program itself stays, as does a "ps" that another program started.
    EXPECT_EQ(shown, (QList<qint32>{99, 802}));
    // Members are added up over the groups, so a helper would be noticed whatever group it had
    // landed in. The one that remains is process 802.
    qint64 grouped = 0;
    for (const ProcessGroupItem &group : sample.groups) {
        grouped += group.processCount;
        EXPECT_FALSE(group.pids.contains(800)) << group.name.toStdString();
        EXPECT_FALSE(group.pids.contains(801)) << group.name.toStdString();
    }
    EXPECT_EQ(grouped, 1) << "this program itself is listed but in no group";
    // What is left out of the sample cannot be quit either.
    EXPECT_FALSE(service.terminateProcess(800, 1000, false));
}

// Runs with the default settings on the real process table, where the program's own id is that of
// this test. A row with that id as its parent would be the ps just started. The second round
// covers the path that has a previous sample to compare with.
TEST(ProcessMonitorServiceOnThisMachine, ItsOwnPSIsNeverInTheSample)
{
    if (!QFile::exists(QStringLiteral("/bin/ps"))) {
        GTEST_SKIP() << "no ps here";
    }
    ProcessMonitorService service;
    for (int round = 0; round < 2; ++round) {
        const ProcessMonitorService::Sample sample = service.fetchProcessesAndGroups();
        ASSERT_FALSE(sample.processes.isEmpty());
        for (const ProcessItem &process : sample.processes) {
            EXPECT_NE(process.parentPID, ::getpid()) << process.name.toStdString();
        }
    }
}

// The share is the growth in user and system ticks divided by the ticks that passed. It needs the
// same process, by id and start, in both samples; otherwise the figure from ps is used.
TEST_F(ProcessMonitorServiceTest, ProcessorUseIsTheShareSinceThePreviousSample)
{
    constexpr quint32 kernelThread = ProcessStat::kernelThreadFlag;
    proc.addProcess({.pid = 2, .parentPid = 0, .flags = kernelThread, .userTicks = 10, .uid = 0});
    proc.addProcess({.pid = 3, .parentPid = 2, .flags = kernelThread, .systemTicks = 40, .uid = 0});
    proc.addProcess({.pid = 500, .userTicks = 900, .systemTicks = 100, .startTicks = 2000});
    proc.addProcess({.pid = 501, .userTicks = 50, .startTicks = 3000});
    setPSOutput("2 0 0.1 0 S 0 kthreadd\n"
                "3 2 0.2 0 I 0 kworker\n"
                "500 1 3.0 100 S 501 busy\n"
                "501 1 4.0 100 S 501 reused\n");
    ProcessMonitorService service(settings());
    // Without a previous sample, the figures of "ps" stand.
    ProcessMonitorService::Sample sample = service.fetchProcessesAndGroups();
    EXPECT_DOUBLE_EQ(find(sample, 500)->cpuPercent, 3.0);
    // 0.1 + 0.2 is not exactly 0.3 in binary floating point, so a small tolerance is allowed.
    EXPECT_NEAR(find(sample, 0)->cpuPercent, 0.3, 1e-9);

    // Two seconds later, which is 200 ticks at 100 a second. The ticks set below are measured
    // against that span.
    proc.setUptime(1002);
    proc.addProcess({.pid = 3, .parentPid = 2, .flags = kernelThread, .systemTicks = 60, .uid = 0});
    proc.addProcess({.pid = 500, .userTicks = 950, .systemTicks = 150, .startTicks = 2000});
    // Another process now has id 501: its ticks are not compared with the old one's.
    proc.addProcess({.pid = 501, .userTicks = 10, .startTicks = 3100});
    setPSOutput("2 0 0.1 0 S 0 kthreadd\n"
                "3 2 0.2 0 I 0 kworker\n"
                "500 1 3.0 100 S 501 busy\n"
                "501 1 4.0 100 S 501 reused\n"
                "502 1 6.0 100 S 501 newcomer\n");
    sample = service.fetchProcessesAndGroups();
    // Process 500 went from 900 + 100 to 950 + 150 ticks: 100 of 200 is 50 percent.
    EXPECT_DOUBLE_EQ(find(sample, 500)->cpuPercent, 50.0);
    EXPECT_DOUBLE_EQ(find(sample, 501)->cpuPercent, 4.0);
    // Process 502 has no earlier sample to compare with, so the 6.0 from ps stands.
    EXPECT_DOUBLE_EQ(find(sample, 502)->cpuPercent, 6.0);
    // The kernel threads together went from 50 to 70 ticks: 20 of 200 is 10 percent.
    EXPECT_DOUBLE_EQ(find(sample, 0)->cpuPercent, 10.0);
}

TEST_F(ProcessMonitorServiceTest, WaitingStoppedAndStalledProcessesAreSuspected)
{
    // Four applications, two on each side of the line. Stopped is caught by its state T, and Slow
    // has been launching for 16 seconds. Fresh, at exactly 15 seconds, is still within the limit,
    // and Agent is not a regular application, so its 60 seconds do not count.
    RunningApplication regular =
        application(20, "Stopped", "org.example.stopped", "/Applications/Stopped.app");
    RunningApplication stalled = application(30, "Slow", "org.example.slow", "/Applications/Slow.app");
    stalled.isFinishedLaunching = false;
    stalled.launchDate = sampleTime.addSecs(-16);
    RunningApplication justInTime = application(31, "Fresh", "org.example.fresh", "/Applications/Fresh.app");
    justInTime.isFinishedLaunching = false;
    justInTime.launchDate = sampleTime.addSecs(-15);
    RunningApplication agent = application(32, "Agent", "org.example.agent", "/Applications/Agent.app");
    agent.isFinishedLaunching = false;
    agent.isRegularActivationPolicy = false;
    agent.launchDate = sampleTime.addSecs(-60);
    applications->applications = {regular, stalled, justInTime, agent};

    ProcessMonitorService service(settings());
    // Uses the one service for each call, so every call is the next sample and sees the waits
    // noted by the one before. Sorting by id keeps the expected lists independent of the order in
    // the table.
    const auto suspected = [&](const QByteArray &output) {
        setPSOutput(output);
        QList<qint32> pids;
        for (const ProcessItem &process : service.fetchProcessesAndGroups().processes) {
            if (process.isUnresponsiveSuspected) {
                pids.append(process.pid);
            }
        }
        std::sort(pids.begin(), pids.end());
        return pids;
    };
    // Stays the same in all five samples. Process 21 is stopped like 20 but is no application, so
    // it is not suspected.
    const QByteArray others = "20 1 0 1 T 501 Stopped\n21 1 0 1 T 501 background\n"
                              "30 1 0 1 S 501 Slow\n31 1 0 1 S 501 Fresh\n32 1 0 1 S 501 Agent\n";
    // An uninterruptible wait is suspected only when the sample before showed one as well. Both
    // waits are new here, so neither 10 nor 11 is listed; in the next sample 10 is still waiting
    // and appears.
    EXPECT_EQ(suspected(others + "10 1 0 1 D 501 a\n11 1 0 1 D 501 b\n"), (QList<qint32>{20, 30}));
    EXPECT_EQ(suspected(others + "10 1 0 1 D 501 a\n11 1 0 1 S 501 b\n"), (QList<qint32>{10, 20, 30}));
    // Extra letters after the state make no difference, so "Ds" continues the wait of 10. Process
    // 11 was seen sleeping in between and starts over.
    EXPECT_EQ(suspected(others + "10 1 0 1 Ds 501 a\n11 1 0 1 D 501 b\n"), (QList<qint32>{10, 20, 30}));
    EXPECT_EQ(suspected(others + "10 1 0 1 S 501 a\n11 1 0 1 D 501 b\n"), (QList<qint32>{11, 20, 30}));
    // The pause in the sample before cleared the wait of 10, so this counts as a first sighting
    // again.
    EXPECT_EQ(suspected(others + "10 1 0 1 D 501 a\n11 1 0 1 S 501 b\n"), (QList<qint32>{20, 30}));
}

TEST_F(ProcessMonitorServiceTest, OutputThatCannotBeReadGivesAnEmptySample)
{
    // Good output is in place, so the empty samples below come from ps failing and not from having
    // nothing to read.
    setPSOutput("10 1 0 1 S 501 a\n");
    ProcessMonitorSettings missing = settings();
    missing.psPath = home.filePath(QStringLiteral("no-ps"));
    ProcessMonitorService::Sample sample = ProcessMonitorService(missing).fetchProcessesAndGroups();
    EXPECT_TRUE(sample.processes.isEmpty());
    EXPECT_TRUE(sample.groups.isEmpty());

    // With exec the shell turns into sleep and leaves no second process behind it, so ending the
    // started process ends the sleeper too.
    writePSScript("#!/bin/sh\nexec sleep 30\n");
    ProcessMonitorSettings slow = settings();
    // Far below the 30 seconds the script would take, so the sample has to be given up at the
    // limit and must come back empty.
    slow.psTimeLimit = std::chrono::milliseconds(100);
    sample = ProcessMonitorService(slow).fetchProcessesAndGroups();
    EXPECT_TRUE(sample.processes.isEmpty());
}

TEST_F(ProcessMonitorServiceTest, BytesThatAreNotTextDoNotBlankTheTable)
{
    // The bytes e9 and ff do not form valid UTF-8 here. Only the text around them is compared, so
    // the test does not depend on what takes their place, and the second row must come through
    // unharmed.
    setPSOutput("10 1 0.0 1 S 501 caf\xe9\xff tool\n11 1 0.0 1 S 501 plain\n");
    const ProcessMonitorService::Sample sample = ProcessMonitorService(settings()).fetchProcessesAndGroups();
    ASSERT_EQ(sample.processes.size(), 2);
    EXPECT_TRUE(find(sample, 10)->name.startsWith(QStringLiteral("caf")));
    EXPECT_TRUE(find(sample, 10)->name.endsWith(QStringLiteral(" tool")));
    EXPECT_EQ(find(sample, 11)->name, QStringLiteral("plain"));
}

// Quitting acts on children this test starts itself; the fixture tree describes them as the sample
// saw them.
class ProcessQuitTest : public ProcessMonitorServiceTest
{
protected:
    // A sleeping child listed by "ps" and the fixture tree with the given owner and start.
    std::unique_ptr<ChildProcess> sampledChild(quint32 uid = 501, quint64 startTicks = 5000)
    {
        // The child is real, so a signal sent to it can be observed, while the owner and start
        // tick are those the test makes up. The caller owns the child and must keep it for as long
        // as the test needs it.
        auto child =
            std::make_unique<ChildProcess>(QStringLiteral("/bin/sleep"), QStringList{QStringLiteral("60")});
        proc.addProcess({.pid = child->pid(), .startTicks = startTicks, .uid = uid});
        // Rows add up, so children created before sample() all appear in the same sample.
        psOutput += QByteArray::number(child->pid()) + " 1 0.0 100 S " + QByteArray::number(uid) + " sleep\n";
        return child;
    }

    // Has to run after the children are made: a quit is granted only for a process that the
    // service has sampled.
    void sample(ProcessMonitorService &service)
    {
        setPSOutput(psOutput);
        service.fetchProcessesAndGroups();
    }

    QByteArray psOutput;
};

// Neither child belongs to a running application, so the service sends the signals itself: SIGTERM
// for a polite quit and SIGKILL for a forced one. The provider gets no request.
TEST_F(ProcessQuitTest, PoliteAndForcedQuitsSignalTheSampledProcess)
{
    const auto polite = sampledChild();
    const auto forced = sampledChild();
    ProcessMonitorService service(settings());
    sample(service);

    EXPECT_TRUE(service.terminateProcess(polite->pid(), 5000, false));
    EXPECT_EQ(polite->waitForSignal(), SIGTERM);
    EXPECT_TRUE(service.terminateProcess(forced->pid(), 5000, true));
    EXPECT_EQ(forced->waitForSignal(), SIGKILL);
    EXPECT_TRUE(applications->quitRequests.isEmpty());
}

TEST_F(ProcessQuitTest, ProcessesThatAreNotTheOneShownAreRefused)
{
    // Sampled with start tick 5000, the same value the quit requests below carry. Only the tree
    // changes afterwards, so the refusal shows that the start is checked again at the time of the
    // quit.
    const auto reused = sampledChild();
    const auto otherUser = sampledChild(502);
    ProcessMonitorService service(settings());
    sample(service);
    // Started after the sample: the user never saw it.
    ChildProcess unseen(QStringLiteral("/bin/sleep"), {QStringLiteral("60")});
    proc.addProcess({.pid = unseen.pid(), .startTicks = 5000, .uid = 501});
    // The id now belongs to a process that started later.
    proc.addProcess({.pid = reused->pid(), .startTicks = 7000, .uid = 501});

    // To kill(), 0 means the caller's own process group and -1 every process it may signal, so
    // these ids must not get that far. 1 is the init process and 99 the program itself. Each id is
    // tried politely and by force, as force must not get around the checks.
    for (const qint32 pid : {1, 0, -1, 99, reused->pid(), otherUser->pid(), unseen.pid()}) {
        EXPECT_FALSE(service.terminateProcess(pid, 5000, false)) << pid;
        EXPECT_FALSE(service.terminateProcess(pid, 5000, true)) << pid;
    }
    // The children belong to this test, so the system would have let a signal through. That they
    // still run is due to the service's refusal.
    EXPECT_TRUE(reused->isRunning());
    EXPECT_TRUE(otherUser->isRunning());
    EXPECT_TRUE(unseen.isRunning());
}

TEST_F(ProcessQuitTest, WhatTheUserMayNotQuitIsRefusedInEverySession)
{
    // In a session of the administrator, the administrator's own processes are the system's.
    const auto administrators = sampledChild(0);
    // The session's user and the child's owner are both 0, so comparing owners alone would allow
    // the quit.
    ProcessMonitorSettings administratorSession = settings();
    administratorSession.userId = 0;
    ProcessMonitorService service(administratorSession);
    setPSOutput(psOutput);
    const ProcessMonitorService::Sample shown = service.fetchProcessesAndGroups();
    ASSERT_NE(find(shown, administrators->pid()), nullptr);
    ASSERT_FALSE(find(shown, administrators->pid())->canUserQuit());

    // Taken from the sample just shown, so the refusal cannot be blamed on a start tick that does
    // not match.
    const quint64 start = find(shown, administrators->pid())->startTicks;
    EXPECT_FALSE(service.terminateProcess(administrators->pid(), start, false));
    EXPECT_FALSE(service.terminateProcess(administrators->pid(), start, true));
    EXPECT_EQ(service.terminateProcessGroup({administrators->pid()}, {start}, true), 0);
    EXPECT_TRUE(administrators->isRunning());
}

TEST_F(ProcessQuitTest, AQuitFromAnOlderSampleReachesOnlyTheProcessItShowed)
{
    // The prompt was raised from a sample where the id belonged to a process started at 4000; the
    // latest sample and the proc tree both show a newcomer under the same id.
    const auto newcomer = sampledChild(501, 5000);
    ProcessMonitorService service(settings());
    sample(service);

    // The sample and the tree agree on 5000, so only the start tick passed in can reveal that the
    // user was looking at an earlier process.
    EXPECT_FALSE(service.terminateProcess(newcomer->pid(), 4000, true));
    EXPECT_FALSE(service.terminateProcess(newcomer->pid(), 0, true)) << "start unknown";
    EXPECT_EQ(service.terminateProcessGroup({newcomer->pid()}, {4000}, true), 0);
    // An id without a start tick at the same position is skipped, not quit on the strength of its
    // number.
    EXPECT_EQ(service.terminateProcessGroup({newcomer->pid()}, {}, true), 0) << "start missing";
    EXPECT_TRUE(newcomer->isRunning());
}

TEST_F(ProcessQuitTest, GroupQuitCountsTheRequestsDelivered)
{
    const auto app = sampledChild();
    const auto plain = sampledChild();
    const auto declined = sampledChild();
    // Only this child is known to the provider as an application, which decides how each of the
    // two is asked to quit.
    applications->applications = {application(app->pid(), "App", "org.example.app", "/Applications/App.app")};
    ProcessMonitorService service(settings());
    sample(service);

    // The start tick matches for all four entries, yet 1 and 99 are refused and not counted. The
    // application and the plain child make 2.
    EXPECT_EQ(
        service.terminateProcessGroup({1, 99, app->pid(), plain->pid()}, {5000, 5000, 5000, 5000}, false), 2);
    // The application is asked to quit; only the other process gets a signal.
    EXPECT_EQ(applications->quitRequests, (QList<std::pair<qint32, bool>>{{app->pid(), false}}));
    // With the identity the user was shown, for the provider to check on the process it signals.
    ASSERT_EQ(applications->expectedIdentities.size(), 1);
    EXPECT_EQ(applications->expectedIdentities.first().pid, app->pid());
    EXPECT_EQ(applications->expectedIdentities.first().startTicks, 5000u);
    EXPECT_EQ(plain->waitForSignal(), SIGTERM);
    // The fake provider only records the request, so the application would have stopped only if
    // the service had signalled it as well.
    EXPECT_TRUE(app->isRunning());

    // An application that declines is a failure, and no signal is sent instead.
    applications->acceptsQuit = false;
    // Registered after the sample was taken. The provider is consulted at the time of the quit, so
    // the child already counts as an application.
    applications->applications.append(
        application(declined->pid(), "Declines", "org.example.declines", "/Applications/Declines.app"));
    // Even a forced quit goes through the provider, and its refusal makes the count 0.
    EXPECT_EQ(service.terminateProcessGroup({declined->pid()}, {5000}, true), 0);
    EXPECT_TRUE(declined->isRunning());
}

} // namespace
} // namespace tovrel
