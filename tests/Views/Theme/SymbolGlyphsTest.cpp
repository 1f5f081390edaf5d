/*
 * Holds the symbol table and the symbol font to each other. The values of the table must each
 * shape into one glyph one em wide, and the names that the screens and the diagnostics analyzer
 * use must be keys of the table. The first test works on the values through glyphsOf, the next two
 * on the keys, and the last on the lookup that turns a key into a value.
 */
#include "Views/Theme/SymbolGlyphs.h"

#include "Services/System/DiagnosticsAnalyzer.h"
#include "Views/Theme/FontFamilies.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QSet>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

// Both the shaping and the font metrics use this size, so one em is 24 pixels in the width check.
constexpr int emSize = 24;

// The glyphs the symbol font shapes a text into.
QList<quint32> glyphsOf(const QString &text)
{
    QFont font(FontFamilies::symbols());
    font.setPixelSize(emSize);
    QTextLayout layout(text, font);
    // A layout has glyph runs only once a line was made between beginLayout and endLayout. No
    // width is set, so this one line takes the whole text.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<quint32> glyphs;
    // Shaping can split a text into several runs, for instance when another font supplies some of
    // its characters. Counting one run alone could hide the extra glyphs.
    for (const QGlyphRun &run : layout.glyphRuns()) {
        glyphs << run.glyphIndexes();
    }
    return glyphs;
}

// A ligature the font does not know falls apart into one glyph per letter, wider than one em.
TEST(SymbolGlyphs, EveryGlyphIsOneSymbolOneEmWide)
{
    QStringList glyphNames = SymbolGlyphs::table().values();
    // The fallback is drawn for unknown names, so it has to meet the same rule even if no key of
    // the table maps to it.
    glyphNames << SymbolGlyphs::fallback();
    QFont font(FontFamilies::symbols());
    font.setPixelSize(emSize);
    const QFontMetricsF metrics(font);
    for (const QString &glyph : glyphNames) {
        const QList<quint32> glyphs = glyphsOf(glyph);
        // If the font did not know "search", this would count six glyphs instead of one. The width
        // below also catches a single glyph that is not one em wide.
        EXPECT_EQ(glyphs.size(), 1) << glyph.toStdString();
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(glyph), emSize) << glyph.toStdString();
    }
}

TEST(SymbolGlyphs, KnowsEverySymbolTheScreensName)
{
    // This list is kept by hand: a symbol newly used by a screen is covered only once it is added
    // here.
    const QStringList screenSymbols{
        "app.dashed",
        "archivebox.fill",
        "arrow.clockwise",
        "arrow.down",
        "arrow.up",
        "arrow.up.arrow.down",
        "arrow.uturn.backward",
        "building.2",
        "checkmark",
        "checkmark.circle.fill",
        "checkmark.seal.fill",
        "chevron.down",
        "chevron.right",
        "chevron.up",
        "doc.fill",
        "folder",
        "gearshape",
        "info.circle",
        "info.circle.fill",
        "line.3.horizontal.decrease.circle",
        "line.3.horizontal.decrease.circle.fill",
        "magnifyingglass",
        "music.note",
        "opticaldisc.fill",
        "pause.fill",
        "person.badge.clock",
        "play.fill",
        "text.alignleft",
        "xmark",
        "xmark.octagon",
    };
    for (const QString &name : screenSymbols) {
        EXPECT_TRUE(SymbolGlyphs::table().contains(name)) << name.toStdString();
    }
}

// One process that the user may quit, at 150 percent CPU and 8 GB, half of the 16 GB that the
// troubled snapshot has. The name doubles as the id.
ProcessGroupItem busyGroup(const QString &name)
{
    ProcessGroupItem group;
    group.id = group.name = name;
    group.processCount = 1;
    group.totalCPUPercent = 150;
    group.totalMemoryBytes = 8'000'000'000;
    group.pids = {100};
    group.canUserQuit = true;
    group.revealURL = QStringLiteral("/Applications/") + name + QStringLiteral(".app");
    return group;
}

// The number keeps the agents apart: 2 gives the label org.example.helper2, and a path ending in
// that label serves as both id and plistURL.
LaunchAgentItem userAgent(int number)
{
    LaunchAgentItem agent;
    agent.label = QStringLiteral("org.example.helper") + QString::number(number);
    agent.id = agent.plistURL = QStringLiteral("/home/ann/Library/LaunchAgents/") + agent.label;
    agent.isUserOwned = true;
    return agent;
}

// A machine in trouble on every count, so that every finding and every fix the analyzer writes shows
// its symbol.
TEST(SymbolGlyphs, KnowsEverySymbolTheFindingsName)
{
    SystemTelemetrySnapshot troubled;
    ProcessItem frozen;
    frozen.pid = 300;
    frozen.uid = 501;
    frozen.programUID = 501;
    frozen.programPID = 4242;
    frozen.name = QStringLiteral("Notes");
    frozen.executablePath = QStringLiteral("/usr/local/bin/Notes");
    frozen.stateCode = QStringLiteral("U");
    frozen.isUnresponsiveSuspected = true;
    troubled.processes = {frozen};
    troubled.processGroups = {busyGroup(QStringLiteral("Editor"))};
    troubled.thermal = ThermalLevel::critical;
    troubled.kernelTaskCPUPercent = 40;
    troubled.memory.physicalTotalBytes = 16'000'000'000;
    troubled.memory.appMemoryBytes = 15'000'000'000;
    troubled.memory.pressureLevel = MemoryPressureLevel::critical;
    troubled.disk = {500'000'000'000, 1'000'000'000, 1'000'000'000, 499'000'000'000};
    const QList<LaunchAgentItem> agents{userAgent(1), userAgent(2), userAgent(3), userAgent(4)};

    QList<DiagnosticCard> cards = DiagnosticsAnalyzer::analyze(troubled, agents);
    // An empty snapshot without agents is analyzed too, so that symbols shown when nothing is
    // wrong are collected as well.
    cards << DiagnosticsAnalyzer::analyze(SystemTelemetrySnapshot{}, {});
    QSet<QString> ids;
    QSet<QString> symbols;
    for (const DiagnosticCard &card : cards) {
        // Keeps the part of the id before the first dash, which is the kind of finding; an id
        // without a dash stays whole.
        ids << card.id.section(QLatin1Char('-'), 0, 0);
        symbols << card.categorySymbol;
        for (const DiagnosticAction &action : card.actions) {
            symbols << action.systemImage;
        }
    }
    // Equality works both ways. A kind that no longer appears would leave its symbols unchecked
    // below, and a new kind fails until it is listed here.
    EXPECT_EQ(ids,
              (QSet<QString>{"unresponsive", "thermal", "runaway", "memory", "low", "launch", "system"}));
    for (const QString &symbol : symbols) {
        EXPECT_TRUE(SymbolGlyphs::table().contains(symbol)) << symbol.toStdString();
    }
}

TEST(SymbolGlyphs, UnknownNameGivesTheFallbackNeverTheName)
{
    EXPECT_EQ(SymbolGlyphs::glyph(QStringLiteral("magnifyingglass")), QStringLiteral("search"));
    EXPECT_EQ(SymbolGlyphs::glyph(QStringLiteral("no.such.symbol")), SymbolGlyphs::fallback());
    // A null name takes the same way as an unknown one.
    EXPECT_EQ(SymbolGlyphs::glyph(QString()), SymbolGlyphs::fallback());
}

} // namespace
} // namespace tovrel
