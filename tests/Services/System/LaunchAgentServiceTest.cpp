/*
 * Checks a service that lists launch agents from a user folder and a machine-wide one, joins them
 * with launchd's status, and unloads a user's agent before moving its property list to the trash.
 * Tests write property lists below a temporary root, script what the fake launchctl prints, then
 * build a service on those paths and read its result. Status is matched by label, and a list
 * without a usable label goes by its file name, so that name also picks the status line. The fake
 * records its calls, which shows what ran and that a refused removal ran nothing.
 */
#include "Services/System/LaunchAgentService.h"

#include "support/BinaryPropertyList.h"
#include "support/FakeLaunchctl.h"
#include "support/QtPrinting.h"
#include "support/SampleHomeBuilder.h"
#include "support/TemporaryHome.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

namespace tovrel {
namespace {

using test::FakeLaunchctl;
using test::PlistFormat;
using test::SampleHomeBuilder;

// An empty label leaves the Label key out altogether, which is how a test gets an agent that has
// to be named after its file. A label that is given goes in last and so replaces a Label already
// in the extra keys.
QVariantMap agentPlist(const QString &label, const QVariantMap &more = {})
{
    QVariantMap plist = more;
    if (!label.isEmpty()) {
        plist.insert(QStringLiteral("Label"), label);
    }
    return plist;
}

// A temporary home (also $HOME and $XDG_DATA_HOME), a machine-wide agents folder beside it and a fake
// launchctl; the service under test is built on all three.
class LaunchAgentServiceTest : public ::testing::Test
{
protected:
    // The members are built before this body runs, so the paths below the root are known here. The
    // data folder matters to the removal tests: trashed lists are expected under it, in
    // Trash/files.
    LaunchAgentServiceTest()
    {
        qputenv("HOME", home().toUtf8());
        qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toUtf8());
    }

    QString home() const { return root.filePath(QStringLiteral("home")); }
    QString userAgent(const QString &fileName) const
    {
        return home() + QStringLiteral("/Library/LaunchAgents/") + fileName;
    }
    QString machineFolder() const { return root.filePath(QStringLiteral("machine/Library/LaunchAgents")); }

    // Returns the path it was given, so a test can write the list and keep the path to compare
    // with in one statement.
    QString writeAgent(const QString &path, const QVariantMap &plist,
                       PlistFormat format = PlistFormat::xml) const
    {
        return writeBytes(path, SampleHomeBuilder::propertyList(plist, format));
    }
    // The path must lie below the root, because its relative part is cut off by length alone: with
    // a root of "/tmp/r" (6 characters), mid(7) turns "/tmp/r/home/a" into "home/a". QFile does
    // not create missing folders, so the root writes the file first and this method then replaces
    // its content. The file closes on return, so the bytes are in place before a service reads
    // them.
    QString writeBytes(const QString &path, const QByteArray &bytes) const
    {
        const QString relative = path.mid(root.path().size() + 1);
        root.writeFile(relative);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // Takes the launchctl path as a parameter so that a test can swap in a failing or missing
    // program while the folders stay the same.
    LaunchAgentService service(const QString &launchctlPath) const
    {
        return LaunchAgentService(home(), std::nullopt, LaunchctlRunner(launchctlPath), machineFolder());
    }
    LaunchAgentService service() const { return service(launchctl.path()); }

    test::TemporaryHome root;
    // Has to stay below root: members are initialized in the order they are declared, and this one
    // asks root for its path.
    FakeLaunchctl launchctl{root.filePath(QStringLiteral("bin"))};
};

// What one listed agent should look like. The full path and the id are not given here; the test
// builds them from isUserOwned and fileName.
struct ExpectedAgent
{
    QString label;
    QString fileName;
    bool isUserOwned;
    std::optional<QString> programPath;
    bool runAtLoad;
    bool keepAlive;
    bool isDisabledInPlist;
    bool isAppleItem;
    std::optional<qint32> loadedPID;
    std::optional<qint32> lastExitStatus;
};

// Twelve files go in and ten agents come out: the hidden file and the .txt file are dropped, while
// lists that cannot be read are kept.
TEST_F(LaunchAgentServiceTest, ListsBothFoldersWithTheirKeysAndLaunchdStatusInOrder)
{
    const QVariantMap runAtLoad{{QStringLiteral("RunAtLoad"), true}};
    // Program is preferred to ProgramArguments when both are there, so "/opt/full" is expected and
    // "/opt/other" must not show up.
    writeAgent(userAgent(QStringLiteral("org.full.plist")),
               agentPlist(QStringLiteral("org.full"),
                          {{QStringLiteral("Program"), QStringLiteral("/opt/full")},
                           {QStringLiteral("ProgramArguments"), QVariantList{"/opt/other"}},
                           {QStringLiteral("RunAtLoad"), true},
                           {QStringLiteral("KeepAlive"), true},
                           {QStringLiteral("Disabled"), false}}));
    // Without a label the agent is called "org.nolabel", its file name without the suffix. The
    // first argument serves as the program, and a KeepAlive that is a dictionary of conditions
    // counts as true. The binary format shows that both encodings are read.
    writeAgent(userAgent(QStringLiteral("org.nolabel.plist")),
               agentPlist({}, {{QStringLiteral("ProgramArguments"), QVariantList{"/opt/args", "--flag"}},
                               {QStringLiteral("KeepAlive"),
                                QVariantMap{{QStringLiteral("SuccessfulExit"), false}}}}),
               PlistFormat::binary);
    // Values of the wrong type do not count: the text "yes" is not a true RunAtLoad. An empty
    // argument list gives no program path.
    writeAgent(userAgent(QStringLiteral("Beta.plist")),
               agentPlist(QStringLiteral("Beta"), {{QStringLiteral("ProgramArguments"), QVariantList{}},
                                                   {QStringLiteral("RunAtLoad"), QStringLiteral("yes")},
                                                   {QStringLiteral("KeepAlive"), false},
                                                   {QStringLiteral("Disabled"), true}}));
    // The suffix is accepted in any letter case. One argument that is not text spoils the whole
    // list, so no program path is expected even though the first argument is a proper string.
    writeAgent(
        userAgent(QStringLiteral("alpha.PLIST")),
        agentPlist(QStringLiteral("alpha"), {{QStringLiteral("ProgramArguments"), QVariantList{"/a", 7}}}));
    // A label that is a number is not converted to "42"; the agent falls back to its file name.
    writeAgent(userAgent(QStringLiteral("numbered.plist")), {{QStringLiteral("Label"), 42}});
    writeAgent(userAgent(QStringLiteral(".org.hidden.plist")), agentPlist(QStringLiteral("org.hidden")));
    writeAgent(userAgent(QStringLiteral("org.text.txt")), agentPlist(QStringLiteral("org.text")));
    // Two ways of not being a usable list: the first is not well formed, and the second parses but
    // has an array at its root where a dictionary is needed.
    writeBytes(userAgent(QStringLiteral("org.broken.plist")), "<?xml not a property list");
    writeBytes(userAgent(QStringLiteral("org.array.plist")),
               "<plist><array><string>x</string></array></plist>");
    // The Apple prefix is recognized in any letter case, so this agent is expected with
    // isAppleItem set.
    writeAgent(machineFolder() + QStringLiteral("/COM.APPLE.Idle.plist"),
               agentPlist(QStringLiteral("COM.APPLE.Idle")));
    // The same label as in the user's folder. Both agents stay in the list and both get the status
    // that launchd reports for that label.
    writeAgent(machineFolder() + QStringLiteral("/org.full.plist"),
               agentPlist(QStringLiteral("org.full"), runAtLoad));
    writeAgent(machineFolder() + QStringLiteral("/com.vendor.running.plist"),
               agentPlist(QStringLiteral("com.vendor.running")));

    // The second org.full line replaces the first, giving process 123 and exit -9. A dash means no
    // value in either column, so "numbered" has a line and still ends up with neither a process
    // nor an exit status.
    launchctl.setListOutput("PID\tStatus\tLabel\n"
                            "-\t0\torg.full\n"
                            "123\t-9\torg.full\n"
                            "-\t0\torg.nolabel\n"
                            "-\t78\tBeta\n"
                            "900\t-\tcom.vendor.running\n"
                            "-\t-\tnumbered\n");

    const QList<LaunchAgentItem> agents = service().fetchLaunchAgents().result();

    // The user's agents come before the machine's, running ones before the rest within each
    // folder, and then labels compare without regard to case. That is why org.full precedes alpha,
    // alpha precedes Beta, and COM.APPLE.Idle comes after com.vendor.running although its name
    // sorts earlier. An exit status without a process, as for Beta, does not move an agent up.
    const QList<ExpectedAgent> expected{
        {"org.full", "org.full.plist", true, "/opt/full", true, true, false, false, 123, -9},
        {"alpha", "alpha.PLIST", true, std::nullopt, false, false, false, false, std::nullopt, std::nullopt},
        {"Beta", "Beta.plist", true, std::nullopt, false, false, true, false, std::nullopt, 78},
        {"numbered", "numbered.plist", true, std::nullopt, false, false, false, false, std::nullopt,
         std::nullopt},
        // Lists that cannot be read still stand for agents, under their file names.
        {"org.array", "org.array.plist", true, std::nullopt, false, false, false, false, std::nullopt,
         std::nullopt},
        {"org.broken", "org.broken.plist", true, std::nullopt, false, false, false, false, std::nullopt,
         std::nullopt},
        {"org.nolabel", "org.nolabel.plist", true, "/opt/args", false, true, false, false, std::nullopt, 0},
        {"com.vendor.running", "com.vendor.running.plist", false, std::nullopt, false, false, false, false,
         900, std::nullopt},
        {"org.full", "org.full.plist", false, std::nullopt, true, false, false, false, 123, -9},
        {"COM.APPLE.Idle", "COM.APPLE.Idle.plist", false, std::nullopt, false, false, false, true,
         std::nullopt, std::nullopt},
    };
    // Stops the test on a different count, because the loop indexes both lists by the length of
    // the expected one.
    ASSERT_EQ(agents.size(), expected.size());
    for (qsizetype index = 0; index < expected.size(); ++index) {
        const LaunchAgentItem &agent = agents[index];
        const ExpectedAgent &want = expected[index];
        SCOPED_TRACE(want.label.toStdString());
        const QString folder =
            want.isUserOwned ? home() + QStringLiteral("/Library/LaunchAgents") : machineFolder();
        EXPECT_EQ(agent.label, want.label);
        EXPECT_EQ(agent.plistURL, folder + QLatin1Char('/') + want.fileName);
        // The path is the identity, not the label: the two org.full agents differ in nothing else
        // that could tell them apart reliably.
        EXPECT_EQ(agent.id, agent.plistURL);
        EXPECT_EQ(agent.isUserOwned, want.isUserOwned);
        EXPECT_EQ(agent.programPath, want.programPath);
        EXPECT_EQ(agent.runAtLoad, want.runAtLoad);
        EXPECT_EQ(agent.keepAlive, want.keepAlive);
        EXPECT_EQ(agent.isDisabledInPlist, want.isDisabledInPlist);
        EXPECT_EQ(agent.isAppleItem, want.isAppleItem);
        EXPECT_EQ(agent.loadedPID, want.loadedPID);
        EXPECT_EQ(agent.lastExitStatus, want.lastExitStatus);
    }
    // One call to launchctl serves both folders, however many agents there are.
    EXPECT_EQ(launchctl.calls(), QList<QStringList>{{QStringLiteral("list")}});
}

// One launchctl output and the status it should give. The name becomes part of the test's name,
// where GoogleTest allows only letters, digits and underscores.
struct StatusCase
{
    const char *name;
    QByteArray listOutput;
    std::optional<qint32> pid;
    std::optional<qint32> exit;
};

class LaunchctlStatus : public LaunchAgentServiceTest, public ::testing::WithParamInterface<StatusCase>
{
};

// The header is put in front here, so the cases hold job lines only. The agent is listed in each
// case, and only its status differs.
TEST_P(LaunchctlStatus, ReadsTheJobLineOfTheAgentsLabel)
{
    writeAgent(userAgent(QStringLiteral("org.job.plist")), agentPlist(QStringLiteral("org.job")));
    launchctl.setListOutput("PID\tStatus\tLabel\n" + GetParam().listOutput);

    const QList<LaunchAgentItem> agents = service().fetchLaunchAgents().result();
    ASSERT_EQ(agents.size(), 1);
    EXPECT_EQ(agents.first().loadedPID, GetParam().pid);
    EXPECT_EQ(agents.first().lastExitStatus, GetParam().exit);
}

// Columns are separated by tabs, and empty ones are dropped before counting, so
// "\t7\t\t\t0\torg.job" reads as 7, 0 and org.job. Everything after the second column is the
// label, so "org.job\textra" is a different job. The numbers are judged one by one: 2147483648 is
// one more than a qint32 can hold and costs the process id, while the exit status 1 beside it
// stands. A leading space makes " 1" unreadable, but a plus sign is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchctlStatus,
    ::testing::Values(StatusCase{"IdleWithExitZero", "-\t0\torg.job\n", std::nullopt, 0},
                      StatusCase{"RunningAfterASignal", "123\t-9\torg.job\n", 123, -9},
                      StatusCase{"LaterLineWins", "1\t0\torg.job\n2\t5\torg.job\n", 2, 5},
                      StatusCase{"EmptyColumnsDropped", "\t7\t\t\t0\torg.job\n", 7, 0},
                      StatusCase{"SignedAndLimits", "+5\t-2147483648\torg.job\n", 5, -2147483648},
                      StatusCase{"NumberOutOfRange", "2147483648\t1\torg.job\n", std::nullopt, 1},
                      StatusCase{"NotANumber", "x7\t 1\torg.job\n", std::nullopt, std::nullopt},
                      StatusCase{"LabelKeepsTheRestOfTheLine", "7\t0\torg.job\textra\n", std::nullopt,
                                 std::nullopt},
                      StatusCase{"TwoColumnsOnly", "7\torg.job\n", std::nullopt, std::nullopt},
                      // One bad byte costs its own line only.
                      StatusCase{"NotUtf8Elsewhere", "-\t0\tcaf\xe9\n7\t0\torg.job\n", 7, 0},
                      StatusCase{"NotUtf8InTheLabel", "7\t0\torg.job\xff\n", std::nullopt, std::nullopt},
                      // No process runs under an id below 1.
                      StatusCase{"NegativePid", "-2147483648\t0\torg.job\n", std::nullopt, 0},
                      StatusCase{"PidZero", "0\t-\torg.job\n", std::nullopt, std::nullopt}),
    [](const ::testing::TestParamInfo<StatusCase> &info) { return info.param.name; });

// A launchctl that cannot be started costs only the status. The list comes from the folders and
// must not depend on it.
TEST_F(LaunchAgentServiceTest, WithoutLaunchctlTheAgentsAreListedWithoutStatus)
{
    writeAgent(userAgent(QStringLiteral("org.job.plist")), agentPlist(QStringLiteral("org.job")));
    const QList<LaunchAgentItem> agents =
        service(root.filePath(QStringLiteral("bin/no-such-launchctl"))).fetchLaunchAgents().result();
    ASSERT_EQ(agents.size(), 1);
    EXPECT_EQ(agents.first().loadedPID, std::nullopt);
    EXPECT_EQ(agents.first().lastExitStatus, std::nullopt);
    EXPECT_EQ(agents.first().statusLabel(), QStringLiteral("Not Loaded"));
}

// With no agent written beforehand, the caller gets an empty list and needs no special case for a
// home without agents.
TEST_F(LaunchAgentServiceTest, MissingFoldersGiveAnEmptyList)
{
    EXPECT_TRUE(service().fetchLaunchAgents().result().isEmpty());
}

TEST_F(LaunchAgentServiceTest, RemovalUnloadsTheUserAgentAndMovesItToTheTrash)
{
    // launchd does not know the agent: the unload fails and the property list moves all the same.
    const FakeLaunchctl failingLaunchctl(root.filePath(QStringLiteral("failing")), {}, 113);
    struct Case
    {
        const char *name;
        QString launchctlPath;
        bool called;
    };
    // The list is written anew in each round because the round before moved it away. The space in
    // its file name shows that the path reaches launchctl as a single argument.
    for (const Case &c : {Case{"unload succeeds", launchctl.path(), true},
                          Case{"unload fails", failingLaunchctl.path(), true},
                          Case{"launchctl missing", root.filePath(QStringLiteral("bin/none")), false}}) {
        SCOPED_TRACE(c.name);
        const QString plist = writeAgent(userAgent(QStringLiteral("org.example helper.plist")),
                                         agentPlist(QStringLiteral("org.example")));
        const LaunchAgentService agents = service(c.launchctlPath);
        // value(0) gives a default item when the list is empty, so a missing agent fails the
        // comparison below and does not read past the end.
        const LaunchAgentItem agent = agents.fetchLaunchAgents().result().value(0);
        ASSERT_EQ(agent.plistURL, plist);

        const LaunchAgentRemovalResult result = agents.unloadAndTrashUserAgent(agent).result();

        // The result holds either an optional trashed item or an error. A null pointer here means
        // the removal ended in an error.
        const auto *trashed = std::get_if<std::optional<TrashedItem>>(&result);
        ASSERT_NE(trashed, nullptr);
        ASSERT_TRUE(trashed->has_value());
        EXPECT_EQ((*trashed)->originalURL, plist);
        EXPECT_EQ(QFileInfo((*trashed)->trashURL).path(), root.filePath(QStringLiteral("data/Trash/files")));
        EXPECT_TRUE(QFileInfo::exists((*trashed)->trashURL));
        EXPECT_FALSE(QFileInfo::exists(plist));
    }
    // The agent is booted out of the graphical session of the user running the test, and it is
    // named by the path of its list, not by its label.
    const QStringList bootout{QStringLiteral("bootout"), QStringLiteral("gui/") + QString::number(::getuid()),
                              userAgent(QStringLiteral("org.example helper.plist"))};
    // Each fake saw one round: a listing, then the unload. The round with the missing program adds
    // no call to either record.
    EXPECT_EQ(launchctl.calls(), (QList<QStringList>{{QStringLiteral("list")}, bootout}));
    EXPECT_EQ(failingLaunchctl.calls(), (QList<QStringList>{{QStringLiteral("list")}, bootout}));
}

TEST_F(LaunchAgentServiceTest, RefusedRemovalsTouchNothing)
{
    struct Case
    {
        QString path;
        QString sentence;
    };
    // Each path breaks one rule and gets that rule's sentence. The machine folder is below the
    // temporary root but outside the user's own folder. The third path lies in the right folder,
    // and the list written there is labelled org.any, so it is the file name that marks it as
    // Apple's. The last one has the wrong suffix.
    const QList<Case> cases{
        {machineFolder() + QStringLiteral("/org.machine.plist"),
         QStringLiteral("Only user LaunchAgents inside ~/Library/LaunchAgents may be modified.")},
        {QStringLiteral("/Library/LaunchAgents/org.machine.plist"),
         QStringLiteral("System-critical path '/Library' is strictly protected.")},
        {userAgent(QStringLiteral("com.apple.Helper.plist")),
         QStringLiteral("Apple LaunchAgents are protected.")},
        {userAgent(QStringLiteral("org.notes.txt")),
         QStringLiteral("Only .plist LaunchAgent entries are supported.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Only paths below the temporary root are written; the one under /Library belongs to the
        // real machine and must not be created.
        if (c.path.startsWith(root.path())) {
            writeAgent(c.path, agentPlist(QStringLiteral("org.any")));
        }
        LaunchAgentItem agent;
        agent.id = agent.plistURL = c.path;

        const LaunchAgentRemovalResult result = service().unloadAndTrashUserAgent(agent).result();

        const auto *error = std::get_if<ServiceError>(&result);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(*error, (ServiceError{QStringLiteral("Tovrel.Safety"), 1, c.sentence}));
        // One comparison covers both kinds of path: a file below the root must still be there, and
        // the path under /Library, which was not written, must be absent.
        EXPECT_EQ(c.path.startsWith(root.path()), QFileInfo::exists(c.path));
    }
    // The refusal has to come before the unload. Otherwise a protected agent would be stopped even
    // though its file stayed in place.
    EXPECT_TRUE(launchctl.calls().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("data/Trash"))));
}

// The folder exists but the list does not, so the path passes the location and suffix rules and
// the failure comes from the move itself. The item is made by hand without a listing, which leaves
// bootout as the only launchctl call.
TEST_F(LaunchAgentServiceTest, AFailedMoveIsReportedAfterTheUnload)
{
    LaunchAgentItem agent;
    agent.id = agent.plistURL = userAgent(QStringLiteral("org.gone.plist"));
    root.makeFolder(QStringLiteral("home/Library/LaunchAgents"));

    const LaunchAgentRemovalResult result = service().unloadAndTrashUserAgent(agent).result();

    const auto *error = std::get_if<ServiceError>(&result);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->domain, QStringLiteral("Tovrel.Trash"));
    EXPECT_FALSE(error->description.isEmpty());
    ASSERT_EQ(launchctl.calls().size(), 1);
    EXPECT_EQ(launchctl.calls().first().value(0), QStringLiteral("bootout"));
}

TEST_F(LaunchAgentServiceTest, AnAgentWhoseListCannotBeReadIsStillListedAndRemovable)
{
    // Each is a way to keep a list out of a reader: references expanding without limit, nesting too
    // deep, padding past the size limit (sparse, so it costs no disk).
    writeBytes(userAgent(QStringLiteral("org.hide.shared.plist")), test::sharedArrayChain(60));
    writeBytes(userAgent(QStringLiteral("org.hide.deep.plist")), test::nestedArrays(200));
    const QString padded = writeAgent(userAgent(QStringLiteral("org.hide.padded.plist")),
                                      agentPlist(QStringLiteral("org.real.label")));
    // One byte over 16 MiB. The list was valid and labelled org.real.label before it grew, so
    // getting the label org.hide.padded shows that its content was not used.
    ASSERT_TRUE(QFile::resize(padded, 16 * 1024 * 1024 + 1));
    // The status line carries the name taken from the file, since that is the label the unreadable
    // agent ends up with.
    launchctl.setListOutput("PID\tStatus\tLabel\n412\t0\torg.hide.padded\n");

    const LaunchAgentService agents = service();
    const QList<LaunchAgentItem> listed = agents.fetchLaunchAgents().result();

    QStringList labels;
    for (const LaunchAgentItem &agent : listed) {
        labels.append(agent.label);
        EXPECT_EQ(agent.programPath, std::nullopt);
        EXPECT_TRUE(agent.isUserOwned);
    }
    // The padded agent leads because it has a process; the other two follow by label.
    EXPECT_EQ(labels, (QStringList{"org.hide.padded", "org.hide.deep", "org.hide.shared"}));
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(listed.first().loadedPID, 412);
    EXPECT_EQ(listed.first().statusLabel(), QStringLiteral("Running (PID 412)"));

    const LaunchAgentRemovalResult removed = agents.unloadAndTrashUserAgent(listed.first()).result();
    ASSERT_TRUE(std::holds_alternative<std::optional<TrashedItem>>(removed));
    EXPECT_FALSE(QFileInfo::exists(padded));
}

} // namespace
} // namespace tovrel
