#include "Platform/RunningApplications.h"

#include "support/ChildProcess.h"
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
using test::ProcTreeBuilder;
using test::TemporaryHome;

constexpr qint64 bootTime = 1'700'000'000;

class RunningApplicationsTest : public ::testing::Test
{
protected:
    QString bundle(const QString &name, const QByteArray &informationEntries)
    {
        const QString path = home.filePath(QStringLiteral("Applications/") + name);
        QFile plist(
            home.writeFile(QStringLiteral("Applications/") + name + QStringLiteral("/Contents/Info.plist")));
        EXPECT_TRUE(plist.open(QIODevice::WriteOnly));
        plist.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" +
                    informationEntries + "</dict></plist>\n");
        return path;
    }

    TemporaryHome home;
    ProcTreeBuilder proc{home.filePath(QStringLiteral("proc"))};
};

TEST_F(RunningApplicationsTest, ListsTheUsersProcessesRunFromApplicationBundles)
{
    const QString mail =
        bundle(QStringLiteral("Mail.app"), "<key>CFBundleIdentifier</key><string> com.example.mail "
                                           "</string><key>CFBundleDisplayName</key><string>Mail "
                                           "Reader</string><key>CFBundleName</key><string>Mail</string>");
    const QString agent =
        bundle(QStringLiteral("Agent.app"), "<key>CFBundleName</key><string>Sync Agent</string>"
                                            "<key>LSUIElement</key><string>YES</string>");
    const QString helper = bundle(QStringLiteral("Mail.app/Contents/Frameworks/Mail Helper.app"),
                                  "<key>LSBackgroundOnly</key><true/>");
    const QString bare = home.filePath(QStringLiteral("Applications/Bare.app"));
    proc.setProcessorTicks(1, 0, 1, 1, 0, 0, 0, bootTime);
    proc.addProcess({.pid = 40, .startTicks = 250, .uid = 501, .executable = mail + "/Contents/MacOS/Mail"});
    proc.addProcess({.pid = 41, .uid = 501, .executable = agent + "/Contents/MacOS/agent"});
    proc.addProcess({.pid = 42, .uid = 501, .executable = helper + "/Contents/MacOS/Mail Helper"});
    proc.addProcess({.pid = 43, .uid = 501, .executable = bare + "/Contents/MacOS/Bare (deleted)"});
    proc.addProcess({.pid = 44, .uid = 501, .executable = QStringLiteral("/usr/bin/python3")});
    proc.addProcess({.pid = 45, .uid = 502, .executable = mail + "/Contents/MacOS/Mail"});
    proc.addProcess({.pid = 46, .uid = 501, .executable = mail + "/Contents/MacOS/"});
    proc.addProcess({.pid = 47, .uid = 501});
    proc.addProcess({.pid = 48, .uid = 501, .executable = QStringLiteral("/.app/Contents/MacOS/x")});

    const QList<RunningApplication> applications =
        ProcRunningApplicationsProvider(proc.root(), 99, 501).runningApplications();

    ASSERT_EQ(applications.size(), 4);
    const RunningApplication &first = applications[0];
    EXPECT_EQ(first.processIdentifier, 40);
    EXPECT_EQ(first.localizedName, QStringLiteral("Mail Reader"));
    EXPECT_EQ(first.bundleIdentifier, QStringLiteral("com.example.mail"));
    EXPECT_EQ(first.bundlePath, mail);
    EXPECT_EQ(first.executablePath, mail + QStringLiteral("/Contents/MacOS/Mail"));
    EXPECT_TRUE(first.isRegularActivationPolicy);
    EXPECT_TRUE(first.isFinishedLaunching);
    EXPECT_EQ(first.launchDate, QDateTime::fromMSecsSinceEpoch(
                                    bootTime * 1000 + 250 * 1000 / ProcessStatReader::clockTicksPerSecond()));

    EXPECT_EQ(applications[1].localizedName, QStringLiteral("Sync Agent"));
    EXPECT_FALSE(applications[1].isRegularActivationPolicy);
    // A helper bundle inside another is its own application.
    EXPECT_EQ(applications[2].bundlePath, helper);
    EXPECT_EQ(applications[2].localizedName, QStringLiteral("Mail Helper"));
    EXPECT_FALSE(applications[2].isRegularActivationPolicy);
    // No information property list: named after the bundle, without identifier.
    EXPECT_EQ(applications[3].localizedName, QStringLiteral("Bare"));
    EXPECT_EQ(applications[3].executablePath, bare + QStringLiteral("/Contents/MacOS/Bare"));
    EXPECT_TRUE(applications[3].bundleIdentifier.isEmpty());
    EXPECT_TRUE(applications[3].isRegularActivationPolicy);
}

TEST_F(RunningApplicationsTest, TerminateSignalsOnlyARunningApplication)
{
    const QString app =
        bundle(QStringLiteral("Sleeper.app"), "<key>CFBundleName</key><string>Sleeper</string>");
    const QString executable = home.makeFolder(QStringLiteral("Applications/Sleeper.app/Contents/MacOS")) +
                               QStringLiteral("/Sleeper");
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), executable));
    QFile(executable).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    ChildProcess polite(executable, {QStringLiteral("60")});
    ChildProcess forced(executable, {QStringLiteral("60")});
    ChildProcess plain(QStringLiteral("/bin/sleep"), {QStringLiteral("60")});

    const ProcRunningApplicationsProvider provider;
    QList<qint32> listed;
    for (const RunningApplication &application : provider.runningApplications()) {
        if (application.bundlePath == app) {
            listed.append(application.processIdentifier);
        }
    }
    EXPECT_EQ(listed, (QList<qint32>{polite.pid(), forced.pid()}));

    const ProcessSignaller signaller;
    const auto identityOf = [&signaller](qint32 pid) {
        return signaller.currentIdentity(pid).value_or(ProcessIdentity{});
    };
    EXPECT_FALSE(provider.terminate(identityOf(plain.pid()), true));
    EXPECT_TRUE(plain.isRunning());
    // Another start than the one expected: the process holding the id now is not the one shown.
    ProcessIdentity earlier = identityOf(polite.pid());
    --earlier.startTicks;
    EXPECT_FALSE(provider.terminate(earlier, true));
    EXPECT_TRUE(polite.isRunning());
    EXPECT_TRUE(provider.terminate(identityOf(polite.pid()), false));
    EXPECT_EQ(polite.waitForSignal(), SIGTERM);
    EXPECT_TRUE(provider.terminate(identityOf(forced.pid()), true));
    EXPECT_EQ(forced.waitForSignal(), SIGKILL);
}

} // namespace
} // namespace tovrel
