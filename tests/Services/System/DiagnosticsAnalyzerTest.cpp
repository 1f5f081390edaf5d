/*
 * Gives DiagnosticsAnalyzer::analyze made-up readings of a machine and checks the cards it
 * returns: which ones appear, in what order, and with what texts, severity and buttons. Tests
 * start from calmSnapshot, which yields just the healthy card, and change the readings of the rule
 * in question; a card is then picked out by its id. The builder functions give inputs that pass
 * the rules' filters by default, so a test changes one field to leave something out. Threshold
 * rules run as tables of cases, where a missing severity means that no card may appear. Memory
 * sizes are given in round decimal bytes but shown in units of 1024, while free disk space is
 * shown in units of 1000.
 */
#include "Services/System/DiagnosticsAnalyzer.h"

#include "support/QtPrinting.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

namespace tovrel {
namespace {

using namespace DiagnosticActionKindCase;

// The user and the process that the analysis is taken to run as. The builder below writes both
// into each process, so pid 4242 stands for the program itself and a uid other than 501 for
// another user.
constexpr quint32 userId = 501;
constexpr qint32 ownPid = 4242;

// By default the result qualifies for an "unresponsive" card: it belongs to the user, is in an
// ordinary state and is marked as stuck. Tests change one field to disqualify it. The bundle path
// stays empty, which matters for what "Reveal in Finder" opens.
ProcessItem process(qint32 pid, const QString &name, bool unresponsive = true)
{
    ProcessItem item;
    item.pid = pid;
    item.uid = userId;
    item.name = name;
    item.plainEnglishRole = name + QStringLiteral(" is an app you opened.");
    item.executablePath = QStringLiteral("/usr/local/bin/") + name;
    // Shown as 1.4 GB: 1,500,000,000 / 1,073,741,824 is about 1.397.
    item.memoryBytes = 1'500'000'000;
    item.stateCode = QStringLiteral("S");
    item.isUnresponsiveSuspected = unresponsive;
    item.programUID = userId;
    item.programPID = ownPid;
    return item;
}

// The default memory of 100 million bytes is well below the 1,000,000,000 from which the memory
// card offers to quit a group, so tests of CPU load need not think about it.
ProcessGroupItem group(const QString &name, double cpuPercent, quint64 memoryBytes = 100'000'000,
                       bool canQuit = true, qint64 processCount = 1)
{
    ProcessGroupItem item;
    item.id = name;
    item.name = name;
    item.plainEnglishRole = name + QStringLiteral(" does work for you.");
    item.processCount = processCount;
    item.totalCPUPercent = cpuPercent;
    item.totalMemoryBytes = memoryBytes;
    // The same for each group built here, so a check of a quit button tells groups apart by their
    // name.
    item.pids = {100, 101};
    item.revealURL = QStringLiteral("/Applications/") + name + QStringLiteral(".app");
    item.canUserQuit = canQuit;
    return item;
}

// Belongs to the system and cannot be quit. The CPU rules skip such a group however busy it is.
ProcessGroupItem systemGroup(const QString &name, double cpuPercent, quint64 memoryBytes = 100'000'000)
{
    ProcessGroupItem item = group(name, cpuPercent, memoryBytes, false);
    item.isSystemGroup = true;
    return item;
}

// The defaults give an active third-party agent of the user, the kind that counts towards the
// LaunchAgents card. Setting apple or disabled, or clearing userOwned, takes it out of the count.
LaunchAgentItem agent(const QString &label, bool userOwned = true, bool apple = false, bool disabled = false)
{
    LaunchAgentItem item;
    item.label = label;
    item.id = item.plistURL =
        QStringLiteral("/home/ann/Library/LaunchAgents/") + label + QStringLiteral(".plist");
    item.isUserOwned = userOwned;
    item.isAppleItem = apple;
    item.isDisabledInPlist = disabled;
    return item;
}

// A machine with nothing notable: idle, cool, plenty of memory and disk.
SystemTelemetrySnapshot calmSnapshot()
{
    SystemTelemetrySnapshot snapshot;
    snapshot.cpu.idlePercent = 100;
    snapshot.memory.physicalTotalBytes = 100'000'000'000;
    // 10% of the total. The round total of 100 billion bytes makes shares easy to read: the 72%
    // limit of the memory rule lies at exactly 72 billion.
    snapshot.memory.appMemoryBytes = 10'000'000'000;
    // The first three values are the total, the space available for important use and the strictly
    // free space. Both free amounts are far above the limits of the disk rule. The thermal level
    // keeps its default, which the tests expect to read as Nominal.
    snapshot.disk = {500'000'000'000, 300'000'000'000, 300'000'000'000, 200'000'000'000};
    return snapshot;
}

// Keeps the order of the cards, as their order is part of what the tests check.
QStringList ids(const QList<DiagnosticCard> &cards)
{
    QStringList result;
    for (const DiagnosticCard &card : cards) {
        result << card.id;
    }
    return result;
}

// Returns a copy, so callers may pass the list straight from analyze: the card outlives that
// temporary list. No match gives an empty optional, which is how a test sees that a rule stayed
// silent.
std::optional<DiagnosticCard> cardWithId(const QList<DiagnosticCard> &cards, const QString &id)
{
    for (const DiagnosticCard &card : cards) {
        if (card.id == id) {
            return card;
        }
    }
    return std::nullopt;
}

QStringList actionTitles(const DiagnosticCard &card)
{
    QStringList titles;
    for (const DiagnosticAction &action : card.actions) {
        titles << action.title;
    }
    return titles;
}

// Returns nothing because ASSERT_NE needs a void function. A failed assertion ends this helper but
// not the calling test.
void expectQuitGroup(const DiagnosticAction &action, const ProcessGroupItem &expected,
                     const QString &systemImage)
{
    const auto *quit = std::get_if<QuitProcessGroup>(&action.kind);
    ASSERT_NE(quit, nullptr) << action.title.toStdString();
    EXPECT_EQ(quit->pids, expected.pids);
    EXPECT_EQ(quit->name, expected.name);
    // Quitting a group is never forced here, unlike the button for a stuck process, yet it still
    // has to be marked as destructive.
    EXPECT_FALSE(quit->force);
    EXPECT_EQ(action.systemImage, systemImage);
    EXPECT_TRUE(action.isDestructive);
}

const QString healthyDetail = QStringLiteral(
    "No runaway CPU apps, thermal throttling, unresponsive apps, or low-SSD swap bottlenecks detected.");

TEST(DiagnosticsAnalyzer, CalmMachineGivesOnlyTheHealthyFinding)
{
    struct Case
    {
        double userPercent;
        double systemPercent;
        const char *summary;
    };
    // The summary shows user and system load together, rounded: 40.2 + 12.6 = 52.8 becomes 53%. A
    // sum above 100 is capped, so 80 + 40 gives 100%.
    for (const Case &c :
         {Case{0, 0, "CPU is 0%, thermal state is Nominal, and memory pressure is Normal."},
          Case{40.2, 12.6, "CPU is 53%, thermal state is Nominal, and memory pressure is Normal."},
          Case{80, 40, "CPU is 100%, thermal state is Nominal, and memory pressure is Normal."}}) {
        SystemTelemetrySnapshot snapshot = calmSnapshot();
        snapshot.cpu.userPercent = c.userPercent;
        snapshot.cpu.systemPercent = c.systemPercent;
        const auto cards = DiagnosticsAnalyzer::analyze(snapshot, {});
        // Also shows that the healthy card stands alone, and it guards the call of first() below.
        ASSERT_EQ(cards.size(), 1);
        const DiagnosticCard &card = cards.first();
        EXPECT_EQ(card.id, QStringLiteral("system-healthy"));
        EXPECT_EQ(card.title, QStringLiteral("Mac Performance & Thermals Look Healthy"));
        EXPECT_EQ(card.summary, QString::fromUtf8(c.summary));
        EXPECT_EQ(card.plainEnglishDetail, healthyDetail);
        EXPECT_EQ(card.severity, HealthSeverity::healthy);
        EXPECT_EQ(card.categorySymbol, QStringLiteral("checkmark.seal.fill"));
        EXPECT_TRUE(card.actions.isEmpty());
    }
}

// Without a sensor the healthy finding claims nothing of the heat.
TEST(DiagnosticsAnalyzer, TheHealthyFindingSaysWhenTheHeatCannotBeRead)
{
    SystemTelemetrySnapshot snapshot = calmSnapshot();
    // Changes only the words: the title drops the thermals and the summary says that the heat is
    // unknown. The finding itself and its severity stay healthy.
    snapshot.thermal = ThermalLevel::unreadable;
    snapshot.cpu.userPercent = 12;
    const auto cards = DiagnosticsAnalyzer::analyze(snapshot, {});
    ASSERT_EQ(ids(cards), QStringList{QStringLiteral("system-healthy")});
    EXPECT_EQ(cards.first().title, QStringLiteral("Mac Performance Looks Healthy"));
    EXPECT_EQ(cards.first().summary,
              QStringLiteral("CPU is 12%, the heat can\u2019t be read here, and memory pressure is Normal."));
    EXPECT_EQ(cards.first().severity, HealthSeverity::healthy);
}

TEST(DiagnosticsAnalyzer, FourActiveThirdPartyAgentsReplaceTheHealthyFinding)
{
    // Each of these fails to count for one reason: the first is an Apple item, the second is
    // disabled in its plist, the third is not owned by the user.
    const QList<LaunchAgentItem> inactive{agent(QStringLiteral("com.apple.mail"), true, true),
                                          agent(QStringLiteral("org.disabled"), true, false, true),
                                          agent(QStringLiteral("org.machine"), false)};
    const QList<LaunchAgentItem> three{agent(QStringLiteral("org.one")), agent(QStringLiteral("org.two")),
                                       agent(QStringLiteral("org.three"))};

    // Six agents are listed but only three count, so the limit of four is not reached. The healthy
    // card shows that the filter runs before the counting.
    EXPECT_EQ(ids(DiagnosticsAnalyzer::analyze(calmSnapshot(), inactive + three)),
              QStringList{QStringLiteral("system-healthy")});

    const auto cards =
        DiagnosticsAnalyzer::analyze(calmSnapshot(), inactive + three + QList{agent("org.four")});
    // The fourth counting agent brings the card, and with it the healthy one goes, as that appears
    // only when no rule has found anything.
    ASSERT_EQ(ids(cards), QStringList{QStringLiteral("launch-agents-bloat")});
    const DiagnosticCard &card = cards.first();
    EXPECT_EQ(card.title, QStringLiteral("4 Third-Party Background LaunchAgents Active"));
    EXPECT_EQ(card.summary,
              QStringLiteral("Helpers in ~/Library/LaunchAgents launch automatically at login and "
                             "stay resident in memory."));
    EXPECT_EQ(
        card.plainEnglishDetail,
        QStringLiteral("Updaters and background daemons often linger even after you stop using their parent "
                       "app. Review the Login Items & LaunchAgents tab below to disable unwanted ones."));
    EXPECT_EQ(card.severity, HealthSeverity::advisory);
    EXPECT_EQ(card.categorySymbol, QStringLiteral("bolt.badge.clock.fill"));
    ASSERT_EQ(actionTitles(card), (QStringList{QStringLiteral("Inspect LaunchAgents Below"),
                                               QStringLiteral("Open Login Items Settings")}));
    const auto *inspect = std::get_if<InspectLaunchAgent>(&card.actions[0].kind);
    ASSERT_NE(inspect, nullptr);
    // The button carries the first agent that counts. Three inactive ones come before it in the
    // list, so taking the first entry of the input would give com.apple.mail.
    EXPECT_EQ(inspect->agent.label, QStringLiteral("org.one"));
    EXPECT_EQ(card.actions[0].systemImage, QStringLiteral("bolt.badge.clock"));
    EXPECT_TRUE(std::holds_alternative<OpenLoginItemsSettings>(card.actions[1].kind));
    EXPECT_EQ(card.actions[1].systemImage, QStringLiteral("gearshape"));
    EXPECT_FALSE(card.actions[0].isDestructive || card.actions[1].isDestructive);
}

TEST(DiagnosticsAnalyzer, UnresponsiveProcessesTheUserMayQuitGetACardEachUpToThree)
{
    SystemTelemetrySnapshot snapshot = calmSnapshot();
    ProcessItem otherUser = process(10, QStringLiteral("OtherUser"));
    // Differs from the program's uid of 501, so the process belongs to someone else and gets no
    // card.
    otherUser.uid = 0;
    ProcessItem kernelTask = process(11, QStringLiteral("kernel_task"));
    kernelTask.isKernelTask = true;
    ProcessItem protectedProcess = process(12, QStringLiteral("WindowServer"));
    protectedProcess.isProtectedSystemProcess = true;
    ProcessItem zombie = process(13, QStringLiteral("Zombie"));
    // "Z" marks a process that has already ended and waits for its parent to collect it, so a
    // forced quit would achieve nothing.
    zombie.stateCode = QStringLiteral("Z");
    // Has the program's own pid; a card for it would offer to force quit the very program that
    // shows the card.
    ProcessItem itself = process(ownPid, QStringLiteral("Tovrel"));
    ProcessItem bundled = process(21, QStringLiteral("Safari"));
    bundled.bundleURL = QStringLiteral("/Applications/Safari.app");
    // Six processes that must be left out are mixed in before the five that qualify. If the limit
    // of three were applied before the filter, fewer than three cards would come out.
    snapshot.processes = {otherUser,
                          kernelTask,
                          process(20, QStringLiteral("Responsive"), false),
                          protectedProcess,
                          zombie,
                          itself,
                          bundled,
                          process(22, QStringLiteral("Notes")),
                          process(23, QStringLiteral("Mail")),
                          process(24, QStringLiteral("Maps")),
                          process(25, QStringLiteral("Music"))};

    const auto cards = DiagnosticsAnalyzer::analyze(snapshot, {});
    // The first three that qualify, in the order of the snapshot. Maps and Music qualify as well
    // but come after the limit.
    ASSERT_EQ(ids(cards), (QStringList{QStringLiteral("unresponsive-21"), QStringLiteral("unresponsive-22"),
                                       QStringLiteral("unresponsive-23")}));

    const DiagnosticCard &card = cards.first();
    EXPECT_EQ(card.title, QStringLiteral("Safari Appears Unresponsive (Not Responding)"));
    EXPECT_EQ(card.summary, QStringLiteral("PID 21 is stuck in 'Not Responding' using 1.4 GB RAM."));
    EXPECT_EQ(card.plainEnglishDetail,
              QStringLiteral("Safari is an app you opened. If the app window is frozen or "
                             "spinning, Force Quitting clears it safely."));
    EXPECT_EQ(card.severity, HealthSeverity::critical);
    EXPECT_EQ(card.categorySymbol, QStringLiteral("exclamationmark.triangle.fill"));
    ASSERT_EQ(actionTitles(card),
              (QStringList{QStringLiteral("Force Quit Safari"), QStringLiteral("Reveal in Finder")}));
    const auto *quit = std::get_if<QuitProcess>(&card.actions[0].kind);
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->pid, 21);
    EXPECT_EQ(quit->name, QStringLiteral("Safari"));
    // A stuck process may not react to a polite request, so this button forces the quit.
    EXPECT_TRUE(quit->force);
    EXPECT_EQ(card.actions[0].systemImage, QStringLiteral("xmark.octagon.fill"));
    EXPECT_TRUE(card.actions[0].isDestructive);
    const auto *reveal = std::get_if<RevealURL>(&card.actions[1].kind);
    ASSERT_NE(reveal, nullptr);
    // The app bundle is preferred to the executable when it is known.
    EXPECT_EQ(reveal->url, QStringLiteral("/Applications/Safari.app"));
    EXPECT_EQ(card.actions[1].systemImage, QStringLiteral("folder"));
    EXPECT_FALSE(card.actions[1].isDestructive);

    // Notes was built without a bundle path, so its button falls back to the executable.
    const auto *revealExecutable = std::get_if<RevealURL>(&cards[1].actions[1].kind);
    ASSERT_NE(revealExecutable, nullptr);
    EXPECT_EQ(revealExecutable->url, QStringLiteral("/usr/local/bin/Notes"));
}

// One row of the heat table: two readings and the card they should give. The texts are left empty
// in rows without a card, as the test returns before it looks at them.
struct HeatCase
{
    const char *name;
    ThermalLevel thermal;
    double kernelTaskPercent;
    std::optional<HealthSeverity> severity; // none: no heat card
    const char *title;
    // The start of the detail text, which changes with the cause. The test adds the closing
    // advice, which is the same in each row.
    const char *firstSentence;
};

// Adds nothing of its own; it ties the parameter type to the name under which the rows are
// registered.
class HeatRule : public ::testing::TestWithParam<HeatCase>
{
};

TEST_P(HeatRule, TriggersAtTheThresholdsWithItsTexts)
{
    const HeatCase &heat = GetParam();
    SystemTelemetrySnapshot snapshot = calmSnapshot();
    snapshot.thermal = heat.thermal;
    snapshot.kernelTaskCPUPercent = heat.kernelTaskPercent;

    const auto cards = DiagnosticsAnalyzer::analyze(snapshot, {});
    const auto card = cardWithId(cards, QStringLiteral("thermal-throttling"));
    // Rows without a severity end here, so the optional is not dereferenced further down.
    if (!heat.severity) {
        EXPECT_FALSE(card.has_value());
        return;
    }
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->severity, *heat.severity);
    EXPECT_EQ(card->title, QString::fromUtf8(heat.title));
    // The expected text comes from the same function for the thermal level, so this checks that
    // the card uses it and not how it is worded.
    EXPECT_EQ(card->summary, explanation(heat.thermal));
    EXPECT_EQ(card->plainEnglishDetail,
              QString::fromUtf8(heat.firstSentence) +
                  QStringLiteral(" Keep airflow vents clear and let heavy tasks finish."));
    EXPECT_EQ(card->categorySymbol, QStringLiteral("thermometer.high"));
    // The calm snapshot has no process groups, so there is nothing to offer for quitting.
    EXPECT_TRUE(card->actions.isEmpty());
}

// Contains a dash outside ASCII, which is why the test reads these texts as UTF-8.
const char *const kernelTask30 =
    "kernel_task is at 30% CPU — macOS intentionally reserves CPU cycles to cool your "
    "chip down (this is normal thermal protection, never kill kernel_task).";
const char *const kernelTask27 =
    "kernel_task is at 27% CPU — macOS intentionally reserves CPU cycles to cool your "
    "chip down (this is normal thermal protection, never kill kernel_task).";

// Nominal, fair and unreadable levels need kernel_task at 30% for a card; 29.9 gives none although
// it would round to 30. A serious level brings a card in any of its rows, but the wording depends
// on the load: 27% names kernel_task, 24.9% only the heat. The critical level raises the severity
// even with kernel_task at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeatRule,
    ::testing::Values(
        HeatCase{"NominalKernelTaskAt30", ThermalLevel::nominal, 30, HealthSeverity::warning,
                 "Thermal Throttling Active (kernel_task 30%)", kernelTask30},
        HeatCase{"NominalKernelTaskJustBelow30", ThermalLevel::nominal, 29.9, std::nullopt, "", ""},
        HeatCase{"FairKernelTaskJustBelow30", ThermalLevel::fair, 29.9, std::nullopt, "", ""},
        HeatCase{"UnreadableKernelTaskJustBelow30", ThermalLevel::unreadable, 29.9, std::nullopt, "", ""},
        HeatCase{"UnreadableKernelTaskAt30", ThermalLevel::unreadable, 30, HealthSeverity::warning,
                 "Thermal Throttling Active (kernel_task 30%)", kernelTask30},
        HeatCase{"SeriousKernelTaskAt27", ThermalLevel::serious, 27, HealthSeverity::warning,
                 "Thermal Throttling Active (kernel_task 27%)", kernelTask27},
        HeatCase{"SeriousKernelTaskBelow25", ThermalLevel::serious, 24.9, HealthSeverity::warning,
                 "Mac Is Running Hot (Serious)",
                 "macOS reports thermal state 'Hot (Throttling Risk)', triggering higher fan "
                 "speeds or CPU throttling."},
        HeatCase{"CriticalLevel", ThermalLevel::critical, 0, HealthSeverity::critical,
                 "Mac Is Running Hot (Critical)",
                 "macOS reports thermal state 'Critical Overheating', triggering higher fan "
                 "speeds or CPU throttling."}),
    [](const ::testing::TestParamInfo<HeatCase> &info) { return info.param.name; });

TEST(DiagnosticsAnalyzer, HeatFindingNamesTheFirstTwoHotAppsAndOffersToQuitThoseItMay)
{
    SystemTelemetrySnapshot snapshot = calmSnapshot();
    snapshot.thermal = ThermalLevel::serious;
    // Exactly 35% is enough to be named, while the group called Cool at 34.9% is passed over.
    const ProcessGroupItem editor = group(QStringLiteral("Editor"), 35);
    // Cannot be quit, so it should be named in the text but get no button. Its 40.4% is shown as
    // 40%.
    const ProcessGroupItem locked = group(QStringLiteral("Locked"), 40.4, 100'000'000, false);
    // The system group at 80% is skipped. Third is the hottest of the rest at 60% but comes last,
    // which shows that the two names are taken in list order and not by load.
    snapshot.processGroups = {systemGroup(QStringLiteral("System"), 80), group(QStringLiteral("Cool"), 34.9),
                              editor, locked, group(QStringLiteral("Third"), 60)};

    const auto card =
        cardWithId(DiagnosticsAnalyzer::analyze(snapshot, {}), QStringLiteral("thermal-throttling"));
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->plainEnglishDetail,
              QStringLiteral(
                  "macOS reports thermal state 'Hot (Throttling Risk)', triggering higher fan speeds or CPU "
                  "throttling. Top heat-generating apps right now: Editor (35%), Locked (40%). Quitting "
                  "unneeded heavy apps cools your Mac and drops kernel_task CPU."));
    // One button for two named apps, since only Editor may be quit.
    ASSERT_EQ(actionTitles(*card), QStringList{QStringLiteral("Quit Editor (35% CPU)")});
    expectQuitGroup(card->actions[0], editor, QStringLiteral("power"));
}

struct RunawayCase
{
    const char *name;
    // The load of the whole group, which can go beyond 100 because it is a sum over processes and
    // cores.
    double cpuPercent;
    // Also decides the wording: "1 process", but "2 processes".
    qint64 processCount;
    std::optional<HealthSeverity> severity; // none: no card
    const char *title;
    const char *summary;
};

class RunawayRule : public ::testing::TestWithParam<RunawayCase>
{
};

TEST_P(RunawayRule, TriggersAtTheThresholdsWithItsTexts)
{
    const RunawayCase &runaway = GetParam();
    SystemTelemetrySnapshot snapshot = calmSnapshot();
    // 2,000,000,000 bytes appear as 1.86 GB in each summary, so the rows differ only in load and
    // number of processes.
    snapshot.processGroups = {
        group(QStringLiteral("Builder"), runaway.cpuPercent, 2'000'000'000, true, runaway.processCount)};

    // The id contains the name of the group, as one analysis can give more than one card of this
    // kind.
    const auto card =
        cardWithId(DiagnosticsAnalyzer::analyze(snapshot, {}), QStringLiteral("runaway-cpu-Builder"));
    if (!runaway.severity) {
        EXPECT_FALSE(card.has_value());
        return;
    }
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->severity, *runaway.severity);
    EXPECT_EQ(card->title, QString::fromUtf8(runaway.title));
    EXPECT_EQ(card->summary, QString::fromUtf8(runaway.summary));
    EXPECT_EQ(
        card->plainEnglishDetail,
        QStringLiteral("Builder does work for you. If you aren't actively using it right now, quitting and "
                       "relaunching often stops runaway threads and quiets fans."));
    EXPECT_EQ(card->categorySymbol, QStringLiteral("flame.fill"));
}

// The limits apply to the exact value, not the shown one. 84.9 would round to 85% but gives no
// card. 149.94 is shown as 150% in the title and 149.9% in the summary, yet stays advisory; the
// warning starts at 150 itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunawayRule,
    ::testing::Values(RunawayCase{"JustBelow85", 84.9, 1, std::nullopt, "", ""},
                      RunawayCase{"At85", 85, 1, HealthSeverity::advisory, "High CPU Usage: Builder (85%)",
                                  "Builder (1 process) is using 85.0% CPU and 1.86 GB RAM."},
                      RunawayCase{"JustBelow150", 149.94, 2, HealthSeverity::advisory,
                                  "High CPU Usage: Builder (150%)",
                                  "Builder (2 processes) is using 149.9% CPU and 1.86 GB RAM."},
                      RunawayCase{"At150", 150, 3, HealthSeverity::warning, "High CPU Usage: Builder (150%)",
                                  "Builder (3 processes) is using 150.0% CPU and 1.86 GB RAM."}),
    [](const ::testing::TestParamInfo<RunawayCase> &info) { return info.param.name; });

TEST(DiagnosticsAnalyzer, RunawayCardsGoToTheTwoBusiestNonSystemGroups)
{
    SystemTelemetrySnapshot snapshot = calmSnapshot();
    const ProcessGroupItem locked = group(QStringLiteral("Locked"), 120, 100'000'000, false);
    const ProcessGroupItem tieFirst = group(QStringLiteral("TieFirst"), 200);
    // The system group is the busiest at 300% but does not count. Two groups at 200% share the
    // lead and keep their order in the list, which leaves no card for Locked at 120% or Mild at
    // 90%.
    snapshot.processGroups = {systemGroup(QStringLiteral("kernel"), 300), group(QStringLiteral("Mild"), 90),
                              locked, tieFirst, group(QStringLiteral("TieSecond"), 200)};

    const auto cards = DiagnosticsAnalyzer::analyze(snapshot, {});
    EXPECT_EQ(ids(cards),
              (QStringList{QStringLiteral("runaway-cpu-TieFirst"), QStringLiteral("runaway-cpu-TieSecond")}));

    // Mild comes first in the list and is above the limit of 85%, but the two places go by load:
    // 200% and 120%.
    snapshot.processGroups = {group(QStringLiteral("Mild"), 90), locked, tieFirst};
    const auto withLocked = DiagnosticsAnalyzer::analyze(snapshot, {});
    ASSERT_EQ(ids(withLocked),
              (QStringList{QStringLiteral("runaway-cpu-TieFirst"), QStringLiteral("runaway-cpu-Locked")}));
    ASSERT_EQ(actionTitles(withLocked[0]),
              (QStringList{QStringLiteral("Quit TieFirst"), QStringLiteral("Reveal in Finder")}));
    expectQuitGroup(withLocked[0].actions[0], tieFirst, QStringLiteral("power"));
    // A group that cannot be quit still gets its card, with only the button to reveal it.
    ASSERT_EQ(actionTitles(withLocked[1]), QStringList{QStringLiteral("Reveal in Finder")});
    const auto *reveal = std::get_if<RevealURL>(&withLocked[1].actions[0].kind);
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->url, QStringLiteral("/Applications/Locked.app"));
}

TEST(DiagnosticsAnalyzer, FindingsShowTheHidingCharactersOfAProcessNameButQuitTheRealOne)
{
    SystemTelemetrySnapshot snapshot = calmSnapshot();
    // U+202E makes the text after it run from right to left, so on screen the name would look like
    // a different one.
    const QString name = QStringLiteral("Mail\u202Etxt.exe");
    // The doubled backslash puts a real backslash into the string: the card shows the code of the
    // character in plain letters in its place.
    const QString shown = QStringLiteral("Mail\\u{202E}txt.exe");
    const ProcessGroupItem busy = group(name, 120);
    // One name is used for a busy group and a stuck process, so a single analysis covers the cards
    // of both rules.
    snapshot.processGroups = {busy};
    snapshot.processes = {process(30, name)};

    const auto cards = DiagnosticsAnalyzer::analyze(snapshot, {});
    const auto stuck = cardWithId(cards, QStringLiteral("unresponsive-30"));
    ASSERT_TRUE(stuck);
    EXPECT_EQ(stuck->title, shown + QStringLiteral(" Appears Unresponsive (Not Responding)"));
    EXPECT_EQ(actionTitles(*stuck).first(), QStringLiteral("Force Quit ") + shown);
    // The id keeps the real name. Only texts meant for reading show the escaped form.
    const auto runaway = cardWithId(cards, QStringLiteral("runaway-cpu-") + name);
    ASSERT_TRUE(runaway);
    EXPECT_EQ(runaway->title, QStringLiteral("High CPU Usage: ") + shown + QStringLiteral(" (120%)"));
    EXPECT_TRUE(runaway->summary.startsWith(shown + QStringLiteral(" (1 process)")));
    EXPECT_EQ(actionTitles(*runaway).first(), QStringLiteral("Quit ") + shown);
    // The action must carry the real name, as that belongs to the processes to be quit;
    // expectQuitGroup compares it with the unescaped group.
    expectQuitGroup(runaway->actions[0], busy, QStringLiteral("power"));
}

// One row of the memory table. The three readings can each bring the card by themselves: the
// pressure level, the share of memory in use and the swap.
struct MemoryCase
{
    const char *name;
    MemoryPressureLevel pressure;
    quint64 usedBytes; // as application memory, with 8 GB wired and 4 GB compressed added
    quint64 swapUsedBytes;
    std::optional<HealthSeverity> severity; // none: no card
    const char *title;
};

class MemoryRule : public ::testing::TestWithParam<MemoryCase>
{
};

TEST_P(MemoryRule, TriggersAtTheThresholdsWithItsTitle)
{
    const MemoryCase &memory = GetParam();
    SystemTelemetrySnapshot snapshot = calmSnapshot();
    snapshot.memory.pressureLevel = memory.pressure;
    // Used memory is the sum of application, wired and compressed memory: for 20 billion that is 8
    // + 8 + 4. A row must give at least 12 billion, or this unsigned subtraction would wrap round
    // to a huge number.
    snapshot.memory.appMemoryBytes = memory.usedBytes - 12'000'000'000;
    snapshot.memory.wiredBytes = 8'000'000'000;
    snapshot.memory.compressedBytes = 4'000'000'000;
    snapshot.memory.swapUsedBytes = memory.swapUsedBytes;

    const auto card =
        cardWithId(DiagnosticsAnalyzer::analyze(snapshot, {}), QStringLiteral("memory-pressure"));
    if (!memory.severity) {
        EXPECT_FALSE(card.has_value());
        return;
    }
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->severity, *memory.severity);
    EXPECT_EQ(card->title, QString::fromUtf8(memory.title));
    EXPECT_EQ(card->categorySymbol, QStringLiteral("memorychip.fill"));
}

// The total is 100 billion bytes, so 72 billion is exactly 72% and enough for a card, while one
// byte less on both memory and swap gives none. The title follows the cause: used memory, swap or
// pressure. The row with warning pressure also has 4 billion bytes of swap, which shows that
// pressure decides the title first.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryRule,
    ::testing::Values(MemoryCase{"NormalBelowBothLimits", MemoryPressureLevel::normal, 71'999'999'999,
                                 3'999'999'999, std::nullopt, ""},
                      MemoryCase{"UsedFractionAt72Percent", MemoryPressureLevel::normal, 72'000'000'000, 0,
                                 HealthSeverity::advisory, "High Active Memory Usage (67.06 GB of 93.13 GB)"},
                      MemoryCase{"SwapAt4GB", MemoryPressureLevel::normal, 20'000'000'000, 4'000'000'000,
                                 HealthSeverity::advisory,
                                 "Heavy RAM & Swap Usage (18.63 GB RAM + 3.73 GB Swap)"},
                      MemoryCase{"WarningPressure", MemoryPressureLevel::warning, 20'000'000'000,
                                 4'000'000'000, HealthSeverity::warning,
                                 "Memory Pressure Is Warning (18.63 GB Used)"},
                      MemoryCase{"CriticalPressure", MemoryPressureLevel::critical, 30'000'000'000, 0,
                                 HealthSeverity::critical, "Memory Pressure Is Critical (27.94 GB Used)"}),
    [](const ::testing::TestParamInfo<MemoryCase> &info) { return info.param.name; });

// Starts with the full stop that ends the list of groups before it.
const QString memoryNote = QStringLiteral(
    ". Note: macOS uses spare RAM intentionally — avoid fake 'RAM cleaner' tools that flush disk cache; "
    "instead close browsers, simulators, or VMs you aren't actively using.");

TEST(DiagnosticsAnalyzer, MemoryFindingListsTheFourBiggestGroupsAndOffersToQuitLargeOnes)
{
    SystemTelemetrySnapshot snapshot = calmSnapshot();
    // Raised pressure brings the card whatever the groups are, so the lists below can change
    // without losing it.
    snapshot.memory.pressureLevel = MemoryPressureLevel::warning;
    snapshot.memory.appMemoryBytes = 40'000'000'000;
    snapshot.memory.wiredBytes = 20'000'000'000;
    snapshot.memory.compressedBytes = 12'000'000'000;
    const ProcessGroupItem large = group(QStringLiteral("Large"), 1, 3'000'000'000, true, 2);
    // Exactly at the limit for a quit button. It is shown in MB, because 1,000,000,000 bytes are
    // less than one GB of 1024 units: 953.7 MB.
    const ProcessGroupItem exact = group(QStringLiteral("Exact"), 1, 1'000'000'000, true, 1);
    // Sorted by memory this gives Large, Locked, then Exact and Tie with equal amounts in list
    // order. JustBelow is one byte short of them and comes fifth, so it is not named.
    snapshot.processGroups = {exact,
                              group(QStringLiteral("JustBelow"), 1, 999'999'999, true, 3),
                              group(QStringLiteral("Locked"), 1, 2'000'000'000, false, 4),
                              group(QStringLiteral("Small"), 1, 500'000'000),
                              group(QStringLiteral("Tie"), 1, 1'000'000'000, false, 1),
                              large};

    const auto card =
        cardWithId(DiagnosticsAnalyzer::analyze(snapshot, {}), QStringLiteral("memory-pressure"));
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->summary,
              QStringLiteral("App 37.25 GB + Wired 18.63 GB + Compressed 11.18 GB (Pressure: Warning)."));
    EXPECT_EQ(
        card->plainEnglishDetail,
        QStringLiteral(
            "Biggest RAM consumers grouped across all helper processes: Large (2.79 GB across 2 procs), "
            "Locked (1.86 GB across 4 procs), Exact (953.7 MB across 1 proc), Tie (953.7 MB across 1 proc)") +
            memoryNote);
    // A button needs both a size from 1,000,000,000 bytes and the right to quit. Locked and Tie
    // are large enough but may not be quit, so two of the four named groups have one.
    ASSERT_EQ(actionTitles(*card),
              (QStringList{QStringLiteral("Quit Large (2.79 GB)"), QStringLiteral("Quit Exact (953.7 MB)")}));
    expectQuitGroup(card->actions[0], large, QStringLiteral("memorychip"));
    expectQuitGroup(card->actions[1], exact, QStringLiteral("memorychip"));

    // Alone in the list it is now among the biggest, so the missing button is due to its size and
    // not to its rank.
    snapshot.processGroups = {group(QStringLiteral("JustBelow"), 1, 999'999'999)};
    EXPECT_TRUE(cardWithId(DiagnosticsAnalyzer::analyze(snapshot, {}), QStringLiteral("memory-pressure"))
                    ->actions.isEmpty());

    // Without any groups the card still appears, since the pressure level alone triggers it.
    snapshot.processGroups.clear();
    EXPECT_EQ(cardWithId(DiagnosticsAnalyzer::analyze(snapshot, {}), QStringLiteral("memory-pressure"))
                  ->plainEnglishDetail,
              QStringLiteral("Biggest RAM consumers grouped across all helper processes: ") + memoryNote);
}

// One row of the disk table, with two measures of free space that are tested separately: the
// strictly free bytes and the larger amount available for important use.
struct DiskCase
{
    const char *name;
    qint64 totalBytes;
    qint64 strictlyFreeBytes;
    qint64 availableImportantBytes;
    std::optional<HealthSeverity> severity; // none: no card
    const char *title;
};

class LowDiskRule : public ::testing::TestWithParam<DiskCase>
{
};

TEST_P(LowDiskRule, TriggersAtTheThresholdsWithItsTexts)
{
    const DiskCase &disk = GetParam();
    SystemTelemetrySnapshot snapshot = calmSnapshot();
    // The snapshot takes the important amount before the strictly free one, the reverse of the
    // order in the row. Swapping the two would compile without a complaint and test the wrong
    // limits.
    snapshot.disk = {disk.totalBytes, disk.availableImportantBytes, disk.strictlyFreeBytes, 0};
    // Shown as 2.33 GB in the summary. It stays below the 4 billion bytes at which the memory rule
    // reacts, so rows without a disk card can expect the healthy one.
    snapshot.memory.swapUsedBytes = 2'500'000'000;

    const auto cards = DiagnosticsAnalyzer::analyze(snapshot, {});
    const auto card = cardWithId(cards, QStringLiteral("low-ssd-swap"));
    if (!disk.severity) {
        // Compares the whole list, so neither the disk card nor any other may appear.
        EXPECT_EQ(ids(cards), QStringList{QStringLiteral("system-healthy")});
        return;
    }
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->severity, *disk.severity);
    EXPECT_EQ(card->title, QString::fromUtf8(disk.title));
    EXPECT_EQ(card->summary,
              QStringLiteral("macOS needs free SSD headroom for virtual memory swap (2.33 GB active) and "
                             "APFS snapshots."));
    EXPECT_EQ(card->plainEnglishDetail,
              QStringLiteral("Below 20 GB free SSD space, swap contention causes beachballs and sluggish app "
                             "switching. Use Large & Stale Files or Unused Apps to free space safely."));
    EXPECT_EQ(card->categorySymbol, QStringLiteral("internaldrive.fill"));
    ASSERT_EQ(actionTitles(*card), (QStringList{QStringLiteral("Find Large & Stale Files"),
                                                QStringLiteral("Review Unused Apps")}));
    // These two actions are checked by type only; what the buttons should open follows from the
    // type.
    EXPECT_TRUE(std::holds_alternative<OpenLargeFiles>(card->actions[0].kind));
    EXPECT_EQ(card->actions[0].systemImage, QStringLiteral("externaldrive.badge.timemachine"));
    EXPECT_TRUE(std::holds_alternative<OpenUnusedApps>(card->actions[1].kind));
    EXPECT_EQ(card->actions[1].systemImage, QStringLiteral("square.stack.3d.up.slash"));
    EXPECT_FALSE(card->actions[0].isDestructive || card->actions[1].isDestructive);
}

// Shared by the rows with a known volume, so they differ only in the free amounts.
constexpr qint64 total = 500'000'000'000;

// A volume of unknown size, with a total of 0, gives no card although nothing seems free. Either
// measure is enough for a warning: important space one byte below 25 billion, or 10 billion
// strictly free. One byte less than 10 billion turns critical, though the title still rounds to 10
// GB. A negative amount is shown as "Zero KB".
INSTANTIATE_TEST_SUITE_P(
    Cases, LowDiskRule,
    ::testing::Values(DiskCase{"UnknownVolume", 0, 0, 0, std::nullopt, ""},
                      DiskCase{"EnoughOnBothCounts", total, 20'000'000'000, 25'000'000'000, std::nullopt, ""},
                      DiskCase{"ImportantJustBelow25GB", total, 20'000'000'000, 24'999'999'999,
                               HealthSeverity::warning, "Low Free SSD Space (20 GB Strictly Free)"},
                      DiskCase{"StrictlyFreeAt10GB", total, 10'000'000'000, 30'000'000'000,
                               HealthSeverity::warning, "Low Free SSD Space (10 GB Strictly Free)"},
                      DiskCase{"StrictlyFreeJustBelow10GB", total, 9'999'999'999, 30'000'000'000,
                               HealthSeverity::critical, "Low Free SSD Space (10 GB Strictly Free)"},
                      DiskCase{"NegativeFreeWrittenAsZero", total, -5, 0, HealthSeverity::critical,
                               "Low Free SSD Space (Zero KB Strictly Free)"}),
    [](const ::testing::TestParamInfo<DiskCase> &info) { return info.param.name; });

TEST(DiagnosticsAnalyzer, CardsComeMostSevereFirstAndKeepRuleOrderAmongEquals)
{
    SystemTelemetrySnapshot snapshot = calmSnapshot();
    snapshot.processes = {process(30, QStringLiteral("Frozen"))};
    snapshot.thermal = ThermalLevel::serious;
    // At 90% and 150% the two groups fall on different sides of the warning limit, so cards of one
    // rule have to be parted by severity.
    snapshot.processGroups = {group(QStringLiteral("Mild"), 90), group(QStringLiteral("Hot"), 150)};
    snapshot.memory.swapUsedBytes = 5'000'000'000;
    // 30 billion bytes for important use are enough, but 15 billion strictly free are too few, so
    // the strict count alone brings a warning.
    snapshot.disk = {total, 30'000'000'000, 15'000'000'000, 0};
    // Four active agents, just enough for the LaunchAgents card.
    const QList<LaunchAgentItem> agents{agent("a"), agent("b"), agent("c"), agent("d")};

    const auto cards = DiagnosticsAnalyzer::analyze(snapshot, agents);
    // One critical card, then three warnings, then three advisories. Within a severity the order
    // of the rules has to survive, so the sorting must be stable: the disk warning comes between
    // the two CPU cards, and the CPU advisory stays ahead of memory and agents.
    EXPECT_EQ(ids(cards),
              (QStringList{QStringLiteral("unresponsive-30"), QStringLiteral("thermal-throttling"),
                           QStringLiteral("runaway-cpu-Hot"), QStringLiteral("low-ssd-swap"),
                           QStringLiteral("runaway-cpu-Mild"), QStringLiteral("memory-pressure"),
                           QStringLiteral("launch-agents-bloat")}));

    // Card identities are stable from one analysis to the next; the buttons are new each time.
    const auto again = DiagnosticsAnalyzer::analyze(snapshot, agents);
    EXPECT_EQ(ids(again), ids(cards));
    // Equal input still gives a new id to each button, so an action cannot be found again by its
    // id after another analysis; the card's id can be used for that.
    EXPECT_NE(again.first().actions.first().id, cards.first().actions.first().id);
}

} // namespace
} // namespace tovrel
