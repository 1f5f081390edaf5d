/*
 * Checks the row builders behind three lists: processor groups, startup helpers and memory parts.
 * Each builder takes plain records plus, where needed, what the user has armed or is removing, and
 * returns finished rows whose text, colour and button state the tests read back. Nothing is kept
 * between calls, so a caller who wants a steady order has to pass in the ids shown before.
 */
#include "Views/Diagnostics/HelperRow.h"
#include "Views/Diagnostics/MemorySegmentRow.h"
#include "Views/Diagnostics/ProcessorRow.h"

#include "support/ProcessRecords.h"
#include "support/QtPrinting.h"
#include "support/Views/SpeedSample.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::idsOf;
using test::speedGroup;

QList<double> fractions(const QList<ProcessorRow> &rows)
{
    QList<double> shares;
    for (const ProcessorRow &row : rows) {
        shares << row.barFraction();
    }
    return shares;
}

// A bar's scale is the busiest group's share but at least 100. Shares of 50 and 25 therefore give
// 0.5 and 0.25, while 250 and 50 are divided by 250 and give 1 and 0.2.
TEST(ProcessorRows, BarsScaleToTheBusiestGroupOrAFullProcessor)
{
    EXPECT_EQ(fractions(processorRows({speedGroup("A", 50, {1}), speedGroup("B", 25, {2})}, {}, {})),
              (QList<double>{0.5, 0.25}));
    EXPECT_EQ(fractions(processorRows({speedGroup("A", 250, {1}), speedGroup("B", 50, {2})}, {}, {})),
              (QList<double>{1, 0.2}));
    // The floor of 100 also covers an idle list: 0 / 100 is 0, where dividing by the busiest share
    // would be 0 / 0.
    EXPECT_EQ(fractions(processorRows({speedGroup("A", 0, {1})}, {}, {})), (QList<double>{0}));
    EXPECT_TRUE(processorRows({}, {}, {}).isEmpty());
}

// Shares are rounded to whole percents before they are scaled. 30.2 and 29.6 both become 30, and
// 12.4 and 11.8 both become 12, so the bars are equal.
TEST(ProcessorRows, ABarMovesOnlyWhenItsFigureDoes)
{
    // Shares that differ below what the figures show leave every bar where it was.
    EXPECT_EQ(fractions(processorRows({speedGroup("A", 30.2, {1}), speedGroup("B", 12.4, {2})}, {}, {})),
              fractions(processorRows({speedGroup("A", 29.6, {1}), speedGroup("B", 11.8, {2})}, {}, {})));
    // The same holds when the busiest group sets the scale: both samples round to 180 and 90,
    // giving 1 and 0.5.
    EXPECT_EQ(fractions(processorRows({speedGroup("A", 180.3, {1}), speedGroup("B", 90.2, {2})}, {}, {})),
              fractions(processorRows({speedGroup("A", 179.8, {1}), speedGroup("B", 89.7, {2})}, {}, {})));
    // 30.6 rounds to 31 and the bar follows the rounded figure, so it is 0.31 and not 0.306.
    EXPECT_EQ(fractions(processorRows({speedGroup("A", 30.6, {1})}, {}, {})), (QList<double>{0.31}));
}

TEST(ProcessorRows, GroupsWhoseFiguresTieKeepTheOrderTheyWereShownIn)
{
    // B, C and D all round to 12%, so they tie although their exact shares differ. Three rows are
    // shown, which means one of the tied groups has to drop out.
    const QList<ProcessGroupItem> groups = {speedGroup("A", 40, {1}), speedGroup("B", 12.4, {2}),
                                            speedGroup("C", 12.2, {3}), speedGroup("D", 11.8, {4})};
    struct Case
    {
        QStringList shownBefore;
        QStringList shown;
    };
    // With nothing shown before, the ties stay in the order given. A former order decides only
    // between equal figures: in the last row A comes first again because 40 is greater than 12.
    const QList<Case> cases = {
        {{}, {"A", "B", "C"}},
        {{"A", "C", "B"}, {"A", "C", "B"}},
        // D's figure ties with B's and C's: the group shown before keeps the last place.
        {{"A", "D", "B"}, {"A", "D", "B"}},
        // Figures that differ order the rows whatever was shown.
        {{"B", "C", "A"}, {"A", "B", "C"}},
    };
    for (const Case &each : cases) {
        EXPECT_EQ(idsOf(processorRows(groups, {}, {}, each.shownBefore)), each.shown)
            << each.shownBefore.join(QLatin1Char(',')).toStdString();
    }
}

// Amber is decided by the exact share, not the shown one: 85.1 and 85 would both read 85%, yet
// only the first is amber. A half rounds up here, so 44.5 reads 45%, and the fourth group is
// dropped.
TEST(ProcessorRows, ShowTheFirstThreeGroupsWithWholePercentagesAndAmberAbove85)
{
    const QList<ProcessorRow> rows = processorRows({speedGroup("A", 85.1, {1}), speedGroup("B", 85, {2}),
                                                    speedGroup("C", 44.5, {3}), speedGroup("D", 1, {4})},
                                                   {}, {});
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].percentText(), "85%");
    EXPECT_TRUE(rows[0].isBarAmber());
    EXPECT_FALSE(rows[1].isBarAmber());
    EXPECT_EQ(rows[2].percentText(), "45%");
}

// The process records are passed beside the groups because the choice between Quit and Force quit
// depends on whether a member responds. A forced row changes its button text, accessible name and
// tooltip together, so the warning about unsaved work matches the action.
TEST(ProcessorRows, AGroupWithAMemberNotRespondingIsForceQuit)
{
    const ProcessMonitorService::Sample sample = test::speedProcesses();
    const QList<ProcessorRow> rows = processorRows(sample.groups, sample.processes, {});
    ASSERT_EQ(rows.size(), 3);
    const ProcessorRow &builder = rows[0];
    EXPECT_FALSE(builder.isForce());
    EXPECT_EQ(builder.buttonText(), "Quit");
    EXPECT_EQ(builder.buttonAccessibleName(), "Quit Builder");
    EXPECT_EQ(builder.buttonTooltip(), "Save your work in Builder first");
    EXPECT_FALSE(rows[1].canQuit());
    const ProcessorRow &sketchpad = rows[2];
    EXPECT_TRUE(sketchpad.isForce());
    EXPECT_EQ(sketchpad.buttonText(), "Force quit");
    EXPECT_EQ(sketchpad.buttonAccessibleName(), "Force quit Sketchpad");
    EXPECT_EQ(sketchpad.buttonTooltip(), "This app is not responding. Force quitting loses unsaved work.");
}

TEST(ProcessorRows, TheArmedGroupReadsConfirmOnlyWithTheForceItWasArmedWith)
{
    const ProcessMonitorService::Sample sample = test::speedProcesses();
    // Collects the names of all armed rows, so comparing with a one-element list also proves that
    // no second row was armed.
    const auto armedRow = [&sample](const char *id, bool force) {
        const QList<ProcessorRow> rows =
            processorRows(sample.groups, sample.processes, ArmedQuit{QString::fromUtf8(id), force});
        QStringList armed;
        for (const ProcessorRow &row : rows) {
            if (row.isArmed()) {
                armed << row.buttonAccessibleName();
            }
        }
        return armed;
    };
    EXPECT_EQ(armedRow("Builder", false), QStringList{"Confirm Builder"});
    EXPECT_EQ(armedRow("Sketchpad", true), QStringList{"Confirm Sketchpad"});
    // Builder is a plain quit and Sketchpad a forced one. When the armed force differs from the
    // row's own, the row is not armed, so a confirmation given for one kind of quit cannot carry
    // out the other.
    EXPECT_TRUE(armedRow("Builder", true).isEmpty());
    EXPECT_TRUE(armedRow("Sketchpad", false).isEmpty());
    EXPECT_TRUE(armedRow("Window Manager", false).isEmpty());
    EXPECT_TRUE(armedRow("Music", false).isEmpty());
}

// The second argument is the path of the one armed helper and the third lists those being removed.
// They reach rows 3 and 2, and row 0 stays an ordinary row that can be removed.
TEST(HelperRows, UserHelpersHaveARemoveButtonAndMachineHelpersANote)
{
    const QList<HelperRow> rows =
        helperRows(test::speedAgents(), QStringLiteral("/home/ann/Library/LaunchAgents/io.notes.sync.plist"),
                   {QStringLiteral("/home/ann/Library/LaunchAgents/org.backup.scheduler.plist")});
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].name(), "Sketchpad");
    EXPECT_TRUE(rows[0].canRemove());
    EXPECT_EQ(rows[0].buttonText(), "Remove");
    EXPECT_EQ(rows[0].buttonAccessibleName(), "Remove Sketchpad");
    EXPECT_EQ(rows[0].tooltip(), "Stops the helper and moves its startup file to the Trash");
    EXPECT_TRUE(rows[2].isRemoving());
    EXPECT_FALSE(rows[0].isRemoving());
    EXPECT_TRUE(rows[3].isArmed());
    EXPECT_EQ(rows[3].buttonAccessibleName(), "Confirm Sync");
    const HelperRow &machine = rows[4];
    EXPECT_EQ(machine.name(), "Licensing");
    EXPECT_FALSE(machine.canRemove());
    EXPECT_EQ(machine.tooltip(), "Installed for everyone on this Mac. Remove it with its own uninstaller.");
    // Passing the machine helper's own id does not arm it: a row that cannot be removed has
    // nothing to confirm.
    EXPECT_FALSE(helperRows(test::speedAgents(), machine.id(), {})[4].isArmed());
}

// U+202E reverses the direction of the text after it and U+200B has no width, so either could make
// a name look like another. Rows spell them out as escapes, and the button name and tooltip use
// the same spelled-out name.
TEST(SpeedRows, NamesShowTheirHidingCharacters)
{
    const QString shown = QStringLiteral("Mail\\u{202E}txt.exe");
    // The row is copied out because the list is a temporary; a reference to its element would
    // dangle after this statement.
    const ProcessorRow busiest = processorRows({speedGroup("Mail\u202Etxt.exe", 50, {1})}, {}, {})[0];
    EXPECT_EQ(busiest.name(), shown);
    EXPECT_EQ(busiest.buttonAccessibleName(), "Quit " + shown);
    EXPECT_EQ(busiest.buttonTooltip(), "Save your work in " + shown + " first");

    LaunchAgentItem agent = test::speedAgents().first();
    agent.label = QStringLiteral("com.example.\u202Esync");
    // The friendly name comes from the bundle in this path and the label from its own field, so
    // each gets a different hidden character to show that both are escaped.
    agent.programPath = QStringLiteral("/Applications/Sketch\u200Bpad.app/Contents/MacOS/Sketchpad");
    const HelperRow helper = helperRows({agent}, {}, {})[0];
    EXPECT_EQ(helper.name(), QStringLiteral("Sketch\\u{200B}pad"));
    EXPECT_EQ(helper.label(), QStringLiteral("com.example.\\u{202E}sync"));
    EXPECT_EQ(helper.buttonAccessibleName(), QStringLiteral("Remove Sketch\\u{200B}pad"));
}

TEST(MemorySegments, FourPartsAsSharesOfTheirSum)
{
    // The two colours passed in go to the first two parts; Compressed and Available have fixed
    // colours of their own.
    const QList<MemorySegmentRow> parts = memorySegments(test::speedMemory(), Qt::blue, Qt::magenta);
    QStringList labels;
    QStringList texts;
    double sum = 0;
    for (const MemorySegmentRow &part : parts) {
        labels << part.label();
        texts << part.bytesText();
        sum += part.fraction();
    }
    EXPECT_EQ(labels, (QStringList{"Apps", "macOS", "Compressed", "Available"}));
    EXPECT_EQ(texts, (QStringList{"6.2 GB", "2.4 GB", "1.1 GB", "6.3 GB"}));
    EXPECT_DOUBLE_EQ(sum, 1);
    // The divisor is the sum of the four parts in megabytes, 16384 for 16 GB, and 6349 MB is what
    // reads as 6.2 GB.
    EXPECT_DOUBLE_EQ(parts[0].fraction(), 6349.0 / 16384);
    EXPECT_EQ(parts[0].color(), QColor(Qt::blue));
    EXPECT_EQ(parts[1].color(), QColor(Qt::magenta));
    EXPECT_EQ(parts[2].color(), QColor(0x5C, 0xE1, 0xFF));
    EXPECT_EQ(parts[3].color(), QColor(0x4A, 0x55, 0x68));

    // Empty metrics make the sum zero. The fractions have to be 0 then, since 0 / 0 would give a
    // value that no layout can use.
    for (const MemorySegmentRow &part : memorySegments(MemoryMetrics(), Qt::blue, Qt::magenta)) {
        EXPECT_EQ(part.fraction(), 0) << part.label().toStdString();
        EXPECT_EQ(part.bytesText(), "Zero KB");
    }
}

} // namespace
} // namespace tovrel
