/*
 * Checks the texts, colours and bar fractions that a page state derives from its view model. Data
 * runs one way: a test sets the replies of the fake services, refreshSample() pulls them into the
 * view model, and the state's getters are read straight afterwards. Replies therefore have to be
 * in place before the refresh. The fixture binds the state to the view model once, and the tests
 * that need only processor and process figures go through publish().
 */
#include "Views/Diagnostics/DiagnosticsViewState.h"

#include "Views/Components/UsageSegment.h"
#include "Views/Diagnostics/MemoryKindCard.h"
#include "Views/Theme/BadgeTone.h"
#include "Views/Theme/SystemStyle.h"
#include "support/FakeDiagnosticsServices.h"
#include "support/ManualPause.h"
#include "support/ProcessRecords.h"
#include "support/QtPrinting.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

constexpr quint64 gibibyte = 1024ULL * 1024 * 1024;

CPUMetrics cpuAt(double user, double system)
{
    CPUMetrics cpu;
    cpu.userPercent = user;
    cpu.systemPercent = system;
    return cpu;
}

// The member pointer lets one loop read the title, bytes or percentage of the cards. A variant
// holding another type would give a default card, so a wrong type shows up as a differing text and
// not as a crash.
QStringList kindTexts(const QVariantList &kinds, QString MemoryKindCard::*field)
{
    QStringList texts;
    for (const QVariant &kind : kinds) {
        texts.append(kind.value<MemoryKindCard>().*field);
    }
    return texts;
}

// The page's rules over a view model of fake services; each publish() takes one sample.
class DiagnosticsViewStateTest : public ::testing::Test, protected test::FakeDiagnosticsServices
{
protected:
    // The state is given a pointer to the fixture's own view model. As the later member, the state
    // is destroyed first, so the view model is still there when that happens.
    DiagnosticsViewStateTest() { state.setViewModel(&viewModel); }

    // Sets both replies and then refreshes, so the getters can be read as soon as it returns.
    // Calling it again replaces the former sample, which is how the tables below reuse one fixture
    // for their rows.
    void publish(const CPUMetrics &cpu, double kernelTaskPercent = 0)
    {
        metrics.cpu.reply(cpu);
        ProcessMonitorService::Sample sample;
        ProcessItem kernel = test::sampledProcess(0, "kernel_task", kernelTaskPercent);
        // The flag has to be set before the next statement, because the braced list copies the
        // record into the sample.
        kernel.isKernelTask = true;
        sample.processes = {test::sampledProcess(300, "tool"), kernel};
        processes.reply(sample);
        viewModel.refreshSample();
    }

    test::ManualPause pause;
    MovesInProgress moves;
    // Built from the base class's fakes, moves and pause, so those two members have to be declared
    // above it: members are initialised in order of declaration.
    DiagnosticsViewModel viewModel{seams(), moves, {}, pause.pause()};
    DiagnosticsViewState state;
    const DSColors colors;
};

TEST_F(DiagnosticsViewStateTest, BeforeTheFirstSampleTheCardsShowTheInitialSnapshot)
{
    EXPECT_EQ(state.cpuFigure(), QStringLiteral("0.0%"));
    EXPECT_EQ(state.userFigure(), QStringLiteral("0.0%"));
    EXPECT_EQ(state.systemFigure(), QStringLiteral("0.0%"));
    EXPECT_EQ(state.loadAverageText(), QStringLiteral("Load Avg: 0.00"));
    EXPECT_EQ(state.sparklineColor(), colors.brandPrimary);
    EXPECT_EQ(state.thermalBadgeText(), QStringLiteral("Nominal"));
    EXPECT_EQ(state.thermalBadgeTone(), BadgeTone::Healthy);
    EXPECT_EQ(
        state.thermalSentence(),
        QStringLiteral("Mac thermals are normal. Fans and performance are operating within normal limits."));
    EXPECT_EQ(state.kernelTaskFigure(), QStringLiteral("0.0%"));
    // The bar keeps a minimum length of 3%, so it stays visible at a share of zero while the
    // figure beside it reads 0.0%.
    EXPECT_DOUBLE_EQ(state.kernelTaskBarFraction(), 0.03);
    EXPECT_EQ(state.pressureBadgeText(), QStringLiteral("Normal"));
    EXPECT_EQ(state.pressureBadgeTone(), BadgeTone::Healthy);
    EXPECT_EQ(state.memoryUsedText(), QStringLiteral("Zero KB"));
    EXPECT_EQ(state.memoryTotalText(), QStringLiteral("/ Zero KB"));
    EXPECT_EQ(state.swapText(), QStringLiteral("Swap: Zero KB"));
    // With no physical memory known the numeric total is 1 and not 0, which keeps a share taken of
    // it defined. The text above still says Zero KB.
    EXPECT_EQ(state.memoryTotal(), 1);
    EXPECT_EQ(state.explainerHeadline(), QStringLiteral("Where Is Your Zero KB of Memory Going?"));
    EXPECT_EQ(state.explainerCaption(), QStringLiteral("Zero KB Unified Memory • 100% Headroom"));
    // All four kinds are listed before a sample arrives, and their shares read 0.0% although the
    // physical total is zero.
    EXPECT_EQ(kindTexts(state.memoryKinds(), &MemoryKindCard::percentText),
              QStringList(4, QStringLiteral("0.0% of total")));
    EXPECT_EQ(kindTexts(state.memoryKinds(), &MemoryKindCard::bytesText),
              QStringList(4, QStringLiteral("Zero KB")));
    EXPECT_TRUE(
        state.noteBody().endsWith(QStringLiteral("account for ~Zero KB RSS (grouped by app below).")));
}

// The warning colour starts at exactly 80, judged on user plus system: 80 + 0 warns, 70 + 9.9 =
// 79.9 does not.
TEST_F(DiagnosticsViewStateTest, ProcessorCardShowsTheSharesAndWarnsFrom80)
{
    struct Case
    {
        double user;
        double system;
        const char *figure;
        const char *userFigure;
        const char *systemFigure;
        bool warns;
    };
    // In the third row 90 + 30.25 = 120.25 is shown as 100.0%, while the system share keeps its
    // own value. 30.25 is exact in binary, so it is a true tie and rounds to the even digit, 30.2.
    const Case cases[] = {
        {80, 0, "80.0%", "80.0%", "0.0%", true},
        {70, 9.9, "79.9%", "70.0%", "9.9%", false},
        // The figure is clamped; the shares are shown as sampled.
        {90, 30.25, "100.0%", "90.0%", "30.2%", true},
        {42.27, 0, "42.3%", "42.3%", "0.0%", false},
    };
    for (const Case &c : cases) {
        publish(cpuAt(c.user, c.system));
        EXPECT_EQ(state.cpuFigure(), QString::fromLatin1(c.figure)) << c.user;
        EXPECT_EQ(state.userFigure(), QString::fromLatin1(c.userFigure)) << c.user;
        EXPECT_EQ(state.systemFigure(), QString::fromLatin1(c.systemFigure)) << c.user;
        EXPECT_EQ(state.sparklineColor(), c.warns ? colors.warning : colors.brandPrimary) << c.user;
    }
    CPUMetrics loaded = cpuAt(1, 1);
    loaded.loadAverage1m = 3.27;
    publish(loaded);
    EXPECT_EQ(state.loadAverageText(), QStringLiteral("Load Avg: 3.27"));
}

// A German locale writes a decimal comma, so a figure formatted through the default locale would
// read 42,2 or 42,3. The value 42.25 is an exact tie: rounding to even gives 42.2, rounding halves
// up would give 42.3.
TEST_F(DiagnosticsViewStateTest, FiguresKeepPrintfsRoundingAndPointInAGermanLocale)
{
    // A default-constructed QLocale takes the current default, so it has to be made before the
    // next line changes that default.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    publish(cpuAt(42.25, 0), 42.25);
    EXPECT_EQ(state.cpuFigure(), QStringLiteral("42.2%"));
    EXPECT_EQ(state.kernelTaskFigure(), QStringLiteral("42.2%"));
    // The default locale belongs to the whole process; left German, it would carry over into tests
    // that run later. The checks above are EXPECT and not ASSERT, so a failed one still reaches
    // this line.
    QLocale::setDefault(previous);
}

TEST_F(DiagnosticsViewStateTest, KernelTaskTurnsToTheWarningColourFrom25)
{
    struct Case
    {
        double percent;
        const char *figure;
        bool warns;
        double fraction;
    };
    // The colour changes at 25 inclusive. The bar is held between 0.03 and 1 while the figure is
    // not: 180 reads 180.0% with a full bar, and 1 reads 1.0% with a bar of 0.03 instead of 0.01.
    const Case cases[] = {
        {25, "25.0%", true, 0.25},
        {24.9, "24.9%", false, 0.249},
        {180, "180.0%", true, 1},
        {1, "1.0%", false, 0.03},
    };
    for (const Case &c : cases) {
        publish(cpuAt(1, 1), c.percent);
        EXPECT_EQ(state.kernelTaskFigure(), QString::fromLatin1(c.figure));
        EXPECT_EQ(state.kernelTaskFigureColor(), c.warns ? colors.warning : SystemStyle::primaryLabel())
            << c.percent;
        EXPECT_EQ(state.kernelTaskBarColor(), c.warns ? colors.warning : colors.healthy) << c.percent;
        EXPECT_DOUBLE_EQ(state.kernelTaskBarFraction(), c.fraction) << c.percent;
    }
}

// An unreadable level gets the neutral tone and the word Unknown, so a failed reading does not
// look like a healthy one. The sentence is compared with explanation(), which keeps the wording in
// one place.
TEST_F(DiagnosticsViewStateTest, HeatShowsItsLevelInTheToneOfItsSeverity)
{
    struct Case
    {
        ThermalLevel level;
        const char *badge;
        BadgeTone::Tone tone;
    };
    const Case cases[] = {
        {ThermalLevel::nominal, "Nominal", BadgeTone::Healthy},
        {ThermalLevel::fair, "Fair", BadgeTone::Advisory},
        {ThermalLevel::serious, "Serious", BadgeTone::Warning},
        {ThermalLevel::critical, "Critical", BadgeTone::Critical},
        {ThermalLevel::unreadable, "Unknown", BadgeTone::Neutral},
    };
    for (const Case &c : cases) {
        // The level is set first because publish() performs the refresh that picks it up.
        metrics.thermal.reply(c.level);
        publish(cpuAt(1, 1));
        EXPECT_EQ(state.thermalBadgeText(), QString::fromLatin1(c.badge));
        EXPECT_EQ(state.thermalBadgeTone(), c.tone);
        EXPECT_EQ(state.thermalSentence(), explanation(c.level));
    }
}

// Used memory is applications, wired and compressed: 4 + 2 + 0.5 = 6.5 GB. Cached files have a
// card and a segment of their own but do not count as used.
TEST_F(DiagnosticsViewStateTest, MemoryFiguresUseTheMemoryStyleAndShareThePhysicalTotal)
{
    MemoryMetrics memory;
    memory.physicalTotalBytes = 16 * gibibyte;
    memory.appMemoryBytes = 4 * gibibyte;
    memory.wiredBytes = 2 * gibibyte;
    memory.compressedBytes = gibibyte / 2;
    // As a share this is 20 / 16 = 125%. The compressed share, 0.5 / 16 = 3.125%, shows as 3.1%.
    memory.cachedFilesBytes = 20 * gibibyte; // more than the physical memory: no clamping
    memory.swapUsedBytes = gibibyte;
    memory.pressureLevel = MemoryPressureLevel::warning;
    memory.headroomPercent = 38;
    metrics.memory.reply(memory);
    ProcessGroupItem editor;
    editor.id = editor.name = QStringLiteral("Editor");
    editor.totalMemoryBytes = 3 * gibibyte;
    // Starts as a copy of the editor, so id, name and size are all replaced below; a leftover id
    // would give two groups the same identity.
    ProcessGroupItem browser = editor;
    browser.id = browser.name = QStringLiteral("Browser");
    browser.totalMemoryBytes = gibibyte / 2;
    ProcessMonitorService::Sample sample;
    sample.groups = {editor, browser};
    processes.reply(sample);
    // Refreshes directly because publish() would set a process reply without groups, and the note
    // needs their sum: 3 + 0.5 = 3.5 GB.
    viewModel.refreshSample();

    EXPECT_EQ(state.memoryUsedText(), QStringLiteral("6.5 GB"));
    EXPECT_EQ(state.memoryTotalText(), QStringLiteral("/ 16 GB"));
    EXPECT_EQ(state.swapText(), QStringLiteral("Swap: 1 GB"));
    EXPECT_EQ(state.pressureBadgeText(), QStringLiteral("Warning"));
    EXPECT_EQ(state.pressureBadgeTone(), BadgeTone::Warning);
    EXPECT_EQ(state.explainerHeadline(), QStringLiteral("Where Is Your 6.5 GB of Memory Going?"));
    EXPECT_EQ(state.explainerCaption(), QStringLiteral("16 GB Unified Memory • 38% Headroom"));
    EXPECT_EQ(kindTexts(state.memoryKinds(), &MemoryKindCard::title),
              (QStringList{"App Memory", "Wired Memory", "Compressed", "Cached Files"}));
    EXPECT_EQ(kindTexts(state.memoryKinds(), &MemoryKindCard::bytesText),
              (QStringList{"4 GB", "2 GB", "512 MB", "20 GB"}));
    EXPECT_EQ(kindTexts(state.memoryKinds(), &MemoryKindCard::percentText),
              (QStringList{"25.0% of total", "12.5% of total", "3.1% of total", "125.0% of total"}));
    EXPECT_TRUE(state.noteBody().endsWith(QStringLiteral("account for ~3.5 GB RSS (grouped by app below).")));

    // Total and segments are raw byte counts on one scale, not fractions, so the cached segment
    // may exceed the total.
    EXPECT_EQ(state.memoryTotal(), 16.0 * gibibyte);
    QStringList labels;
    QList<double> values;
    for (const QVariant &segment : state.memorySegments()) {
        labels.append(segment.value<UsageSegment>().label);
        values.append(segment.value<UsageSegment>().value);
    }
    EXPECT_EQ(labels, (QStringList{"App", "Wired", "Compressed", "Cached"}));
    EXPECT_EQ(values, (QList<double>{4.0 * gibibyte, 2.0 * gibibyte, 0.5 * gibibyte, 20.0 * gibibyte}));
}

// Monitoring is on from the start. The symbol shows what a press would do, pause while live and
// play while paused, whereas the title and dot show the present state.
TEST_F(DiagnosticsViewStateTest, LiveSwitchFollowsTheViewModelsFlag)
{
    EXPECT_TRUE(state.isLive());
    EXPECT_EQ(state.liveTitle(), QStringLiteral("Live (2s)"));
    EXPECT_EQ(state.liveSymbol(), QStringLiteral("pause.fill"));
    EXPECT_EQ(state.liveDotColor(), colors.healthy);
    viewModel.toggleLiveMonitoring();
    EXPECT_FALSE(state.isLive());
    EXPECT_EQ(state.liveTitle(), QStringLiteral("Paused"));
    EXPECT_EQ(state.liveSymbol(), QStringLiteral("play.fill"));
    EXPECT_EQ(state.liveDotColor(), SystemStyle::secondaryLabel());
}

} // namespace
} // namespace tovrel
