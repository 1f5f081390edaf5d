/*
 * Checks the wording of the speed page, from telemetry and a helper count to a headline and
 * sentence per topic, and the naming and selection of startup helpers. headline() and sentence()
 * take the same topic, snapshot and count and are tested in pairs, because they can apply
 * different rules to one value. The topic's raw value doubles as its tile title, so the conversion
 * back from text is tested with it.
 */
#include "Views/Diagnostics/SpeedTexts.h"
#include "Views/Diagnostics/SpeedTopic.h"
#include "Views/Diagnostics/StartupHelpers.h"

#include "support/QtPrinting.h"
#include "support/Views/SpeedSample.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

SystemTelemetrySnapshot processorAt(double user, double system = 0)
{
    SystemTelemetrySnapshot snapshot;
    snapshot.cpu.userPercent = user;
    snapshot.cpu.systemPercent = system;
    return snapshot;
}

// The headline goes by the exact share, with steps at 45 and 80, and the sentence by the rounded
// one. That is why 79.6 is still "Keeping busy" beside 80%, and 44.9 "Running fast" beside 45%.
TEST(SpeedTexts, ProcessorHeadlineByTheActiveShareAndSentenceRoundingHalvesAwayFromZero)
{
    const struct
    {
        double user;
        double system;
        const char *headline;
        const char *sentence;
    } cases[] = {
        {80, 0, "Working hard", "Using 80% of your processor"},
        {70, 9.9, "Keeping busy", "Using 80% of your processor"},
        {45, 0, "Keeping busy", "Using 45% of your processor"},
        {44.9, 0, "Running fast", "Using 45% of your processor"},
        {40, 4.5, "Running fast", "Using 45% of your processor"},
        {79.6, 0, "Keeping busy", "Using 80% of your processor"},
        {120, 15, "Working hard", "Using 100% of your processor"},
        {-5, 0, "Running fast", "Using 0% of your processor"},
        {0.5, 0, "Running fast", "Using 1% of your processor"},
    };
    for (const auto &example : cases) {
        SCOPED_TRACE(example.user + example.system);
        const SystemTelemetrySnapshot snapshot = processorAt(example.user, example.system);
        EXPECT_EQ(SpeedTexts::headline(SpeedTopic::processor, snapshot, 0), example.headline);
        EXPECT_EQ(SpeedTexts::sentence(SpeedTopic::processor, snapshot, 0), example.sentence);
    }
}

// The used figure is 6.2 + 2.4 + 1.1 = 9.7 GB; the available part is left out. The level called
// warning is worded as "high" in the sentence.
TEST(SpeedTexts, MemoryCountsAppsWiredAndCompressedAsUsedAndNamesThePressure)
{
    SystemTelemetrySnapshot snapshot;
    snapshot.memory = test::speedMemory();
    EXPECT_EQ(SpeedTexts::headline(SpeedTopic::memory, snapshot, 0), "9.7 GB in use");
    const struct
    {
        MemoryPressureLevel level;
        const char *sentence;
    } pressures[] = {
        {MemoryPressureLevel::normal, "of 16 GB. Memory pressure is normal."},
        {MemoryPressureLevel::warning, "of 16 GB. Memory pressure is high."},
        {MemoryPressureLevel::critical, "of 16 GB. Memory pressure is critical."},
    };
    for (const auto &pressure : pressures) {
        // Only the level changes between rounds, so the total of 16 GB stays the same in each
        // sentence.
        snapshot.memory.pressureLevel = pressure.level;
        EXPECT_EQ(SpeedTexts::sentence(SpeedTopic::memory, snapshot, 0), pressure.sentence);
    }
}

// The headline has its own short wording for each level, while the sentence is the shared
// explanation() text. An unreadable level says so instead of claiming that the machine is cool.
TEST(SpeedTexts, HeatHeadlineByLevelWithTheLevelsExplanation)
{
    const struct
    {
        ThermalLevel level;
        const char *headline;
    } cases[] = {
        {ThermalLevel::nominal, "Running cool"},
        {ThermalLevel::fair, "A little warm"},
        {ThermalLevel::serious, "Running hot"},
        {ThermalLevel::critical, "Too hot"},
        {ThermalLevel::unreadable, "Heat can\u2019t be read here"},
    };
    for (const auto &example : cases) {
        SystemTelemetrySnapshot snapshot;
        snapshot.thermal = example.level;
        EXPECT_EQ(SpeedTexts::headline(SpeedTopic::heat, snapshot, 0), QString::fromUtf8(example.headline));
        EXPECT_EQ(SpeedTexts::sentence(SpeedTopic::heat, snapshot, 0), explanation(example.level));
    }
}

// Only this topic's tests vary the count; the others pass 0. One helper changes both noun and
// verb, "1 helper starts" against "5 helpers start", and zero has a headline and sentence of its
// own.
TEST(SpeedTexts, StartupCountsTheHelpers)
{
    const SystemTelemetrySnapshot snapshot;
    EXPECT_EQ(SpeedTexts::headline(SpeedTopic::startup, snapshot, 0), "A clean start");
    EXPECT_EQ(SpeedTexts::sentence(SpeedTopic::startup, snapshot, 0), "No third-party helpers found.");
    EXPECT_EQ(SpeedTexts::headline(SpeedTopic::startup, snapshot, 1), "1 helper starts with your Mac");
    EXPECT_EQ(SpeedTexts::sentence(SpeedTopic::startup, snapshot, 1), "Remove the ones you do not need.");
    EXPECT_EQ(SpeedTexts::headline(SpeedTopic::startup, snapshot, 5), "5 helpers start with your Mac");
}

TEST(SpeedTopic, TilesInOrderWithTheirPicturesAndGlassObjects)
{
    QStringList titles;
    QStringList icons;
    QList<GlassKind> objects;
    // The three lists are filled in the order of allCases(), so comparing them fixes the tile
    // order as well as each picture. The conversion inside the loop proves that a title leads back
    // to its topic.
    for (const SpeedTopic topic : allCases<SpeedTopic>()) {
        titles << rawValue(topic);
        icons << icon(topic);
        objects << object(topic);
        EXPECT_EQ(fromRawValue<SpeedTopic>(rawValue(topic)), topic);
    }
    EXPECT_EQ(titles, (QStringList{"Processor", "Memory", "Heat", "Startup"}));
    EXPECT_EQ(icons, (QStringList{"Glass/icon-speed", "Glass/icon-memory", "Glass/icon-thermal",
                                  "Glass/icon-launch-agents"}));
    EXPECT_EQ(objects,
              (QList<GlassKind>{GlassKind::speed, GlassKind::memory, GlassKind::thermal, GlassKind::launch}));
    // The match is exact: a lower-case first letter or a trailing space gives no topic, not a near
    // one.
    EXPECT_EQ(fromRawValue<SpeedTopic>(u"heat"), std::nullopt);
    EXPECT_EQ(fromRawValue<SpeedTopic>(u"Heat "), std::nullopt);
}

// The outermost bundle in the path gives the name, so Outer wins over Inner. The suffix is matched
// by case, which sends Foo.APP to the label instead.
TEST(StartupHelpers, FriendlyNameFromTheBundleElseTheLabel)
{
    const struct
    {
        const char *programPath; // none when null
        const char *label;
        const char *name;
    } cases[] = {
        {"/Applications/Foo Bar.app/Contents/MacOS/agent", "com.example.updater", "Foo Bar"},
        {"/Applications/Outer.app/Contents/Helpers/Inner.app/x", "com.example.updater", "Outer"},
        {"/Applications/Foo.APP/Contents/MacOS/agent", "com.example.updater", "Updater"},
        {"/usr/local/bin/tool", "com.example.updater", "Updater"},
        {nullptr, "com.example.updater.agent", "Agent"},
        {nullptr, "com.example.MyUpdater", "Myupdater"},
        {nullptr, "com.example.sync helper", "Sync Helper"},
        {nullptr, "com.foo.bar", "com.foo.bar"},
        {nullptr, "com.example.élan", "Élan"},
    };
    for (const auto &example : cases) {
        SCOPED_TRACE(example.label);
        LaunchAgentItem agent;
        agent.label = QString::fromUtf8(example.label);
        // A null path leaves the field at its default, which is the case of an agent that names no
        // program.
        if (example.programPath) {
            agent.programPath = QString::fromUtf8(example.programPath);
        }
        EXPECT_EQ(friendlyName(agent), QString::fromUtf8(example.name));
    }
}

// The labels are compared as a list, so both the selection and its order are fixed; the helper
// rows are addressed by position and rely on that.
TEST(StartupHelpers, ListsTheEnabledThirdPartyAgentsStartedAtLoadOrKeptAlive)
{
    QStringList labels;
    for (const LaunchAgentItem &helper : startupHelpers(test::speedAgents())) {
        labels << helper.label;
    }
    // Apple's agent, the disabled one and the one started on demand are left out.
    EXPECT_EQ(labels, (QStringList{"com.sketchpad.updater", "com.cloudsync.agent", "org.backup.scheduler",
                                   "io.notes.sync", "com.vendor.licensing"}));
}

} // namespace
} // namespace tovrel
