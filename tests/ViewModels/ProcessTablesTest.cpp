/*
 * Checks the functions that turn process records into table rows: filtering by search text and
 * sorting in one call, picking the leading groups and processes, and summing the memory of groups.
 * Results are compared as lists of pids or names, so both the choice and the order count. The
 * inputs are given in the order the sampler would deliver, because that order decides ties.
 */
#include "ViewModels/ProcessTables.h"

#include "support/ProcessRecords.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using namespace ProcessTables;

// Named groups and roles, and a path that only the executable holds, for the search.
ProcessItem process(qint32 pid, const char *name, double cpu = 0, quint64 memory = 0)
{
    ProcessItem item = test::sampledProcess(pid, name, cpu, memory);
    item.groupName = item.name + QStringLiteral(" Group");
    item.plainEnglishRole = QStringLiteral("A process.");
    item.executablePath = QStringLiteral("/opt/hidden-path/") + item.name;
    return item;
}

TEST(ProcessTablesTest, SearchLooksAtNameGroupRoleIdentifierAndPid)
{
    // Each of the first four can be found by "12" through a different field: this one by its pid
    // 1234, the others by group, role and identifier. Their remaining fields must stay free of
    // "12", or a field could stop being searched unnoticed.
    ProcessItem safari = process(1234, "Safari");
    ProcessItem byGroup = process(20, "worker");
    byGroup.groupName = QStringLiteral("Build 12 Tools");
    ProcessItem byRole = process(30, "daemon");
    byRole.plainEnglishRole = QStringLiteral("Handles port 8012.");
    ProcessItem byIdentifier = process(40, "Notes");
    byIdentifier.bundleIdentifier = QStringLiteral("com.example.Notes12");
    const ProcessItem onlyInPath = process(50, "tool");
    const QList<ProcessItem> all{safari, byGroup, byRole, byIdentifier, onlyInPath};

    const auto search = [&all](const QString &text) {
        return test::pidsOf(filteredProcesses(all, text, ProcessSortOption::pid, true));
    };
    // Text that is blank once trimmed filters nothing, so all five come back by pid.
    EXPECT_EQ(search(QStringLiteral("  \n")), (QList<qint32>{20, 30, 40, 50, 1234}));
    EXPECT_EQ(search(QStringLiteral("  SaFari")), (QList<qint32>{1234}));
    EXPECT_EQ(search(QStringLiteral("12")), (QList<qint32>{20, 30, 40, 1234}));
    EXPECT_EQ(search(QStringLiteral("hidden-path")), (QList<qint32>{}));
    // What the table shows for a name with a right-to-left override finds it too.
    const QList<ProcessItem> disguised{process(60, "Mail\u202Etxt.exe")};
    // The search text holds the written-out escape, not the control character itself, and its
    // capitals also match the lower-case letters around it.
    EXPECT_EQ(test::pidsOf(
                  filteredProcesses(disguised, QStringLiteral("L\\u{202E}T"), ProcessSortOption::pid, true)),
              QList<qint32>{60});
}

struct SortCase
{
    const char *name;
    ProcessSortOption sort;
    bool ascending;
    // The pids expected from top to bottom.
    QList<qint32> order;
};

// Names the case in test listings and failures.
void PrintTo(const SortCase &example, std::ostream *stream)
{
    *stream << example.name;
}

class ProcessTablesSortTest : public ::testing::TestWithParam<SortCase>
{
};

// In sampler order (processor use, highest first): equal values keep it unless a tie rule applies.
QList<ProcessItem> sortFixture()
{
    // The list below runs by pid 1, 2, 5, 3, 6, 4 with processor use 10, 10, 10, 5, 1, 1. The two
    // suspected hung processes have different use, so the state column has a tie to settle among
    // them as well.
    ProcessItem hung = process(5, "beta", 10, 100);
    hung.isUnresponsiveSuspected = true;
    ProcessItem hungIdle = process(6, "Delta", 1, 100);
    hungIdle.isUnresponsiveSuspected = true;
    return {process(1, "alpha", 10, 100),
            process(2, "Charlie", 10, 300),
            hung,
            process(3, "echo", 5, 300),
            hungIdle,
            process(4, "alpha", 1, 50)};
}

TEST_P(ProcessTablesSortTest, OrdersWithTheTieRuleOfEachColumn)
{
    const SortCase &example = GetParam();
    // The empty search text keeps every process, which leaves only the sorting to test.
    EXPECT_EQ(test::pidsOf(filteredProcesses(sortFixture(), {}, example.sort, example.ascending)),
              example.order);
}

// For CpuDescending, pids 1, 2 and 5 share use 10: 2 leads with memory 300, then 1 and 5 with 100
// each stay in sampler order. Tie rules do not turn round with the direction, so a descending list
// need not be the ascending one reversed: pids 1 and 4, both "alpha", keep that order in either.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProcessTablesSortTest,
    ::testing::Values(
        // Equal processor use: more memory first, in both directions.
        SortCase{"CpuDescending", ProcessSortOption::cpu, false, {2, 1, 5, 3, 6, 4}},
        SortCase{"CpuAscending", ProcessSortOption::cpu, true, {6, 4, 3, 2, 1, 5}},
        // Equal memory keeps the sampler's order.
        SortCase{"MemoryDescending", ProcessSortOption::memory, false, {2, 3, 1, 5, 6, 4}},
        SortCase{"MemoryAscending", ProcessSortOption::memory, true, {4, 1, 5, 6, 2, 3}},
        // Case-insensitive; equal names keep the sampler's order.
        SortCase{"NameAscending", ProcessSortOption::name, true, {1, 4, 5, 2, 6, 3}},
        SortCase{"NameDescending", ProcessSortOption::name, false, {3, 6, 2, 5, 1, 4}},
        SortCase{"PidAscending", ProcessSortOption::pid, true, {1, 2, 3, 4, 5, 6}},
        SortCase{"PidDescending", ProcessSortOption::pid, false, {6, 5, 4, 3, 2, 1}},
        // Equal state: higher processor use first, in both directions.
        SortCase{"StateDescending", ProcessSortOption::state, false, {5, 6, 1, 2, 3, 4}},
        SortCase{"StateAscending", ProcessSortOption::state, true, {1, 2, 3, 4, 5, 6}}),
    [](const ::testing::TestParamInfo<SortCase> &info) { return std::string(info.param.name); });

// Processor use repeats 0 to 4 while memory falls by one for each group, so the list is already
// ordered by memory. A count above 1001 would wrap the unsigned memory value.
QList<ProcessGroupItem> groups(int count)
{
    QList<ProcessGroupItem> made;
    for (int index = 0; index < count; ++index) {
        ProcessGroupItem group;
        group.id = group.name = QStringLiteral("group %1").arg(index);
        group.totalCPUPercent = index % 5;
        group.totalMemoryBytes = static_cast<quint64>(1000 - index);
        made.append(group);
    }
    return made;
}

TEST(ProcessTablesTest, LeaderboardsHoldAtMostEightInStableOrder)
{
    EXPECT_EQ(topCPUAppGroups(groups(3)).size(), 3);
    EXPECT_EQ(topRAMAppGroups(groups(3)).size(), 3);

    // Groups 4, 9, 14 and 19 have use 4, and 3, 8, 13 and 18 have use 3, which fills the eight
    // places.
    const QList<ProcessGroupItem> byCPU = topCPUAppGroups(groups(20));
    QStringList names;
    for (const ProcessGroupItem &group : byCPU) {
        names.append(group.name);
    }
    // Processor use 4, 3, 2 in turn; equal shares keep the sampler's order (most memory first).
    EXPECT_EQ(names, (QStringList{"group 4", "group 9", "group 14", "group 19", "group 3", "group 8",
                                  "group 13", "group 18"}));
    EXPECT_EQ(topRAMAppGroups(groups(20)).size(), 8);
    EXPECT_EQ(topRAMAppGroups(groups(20)).first().name, QStringLiteral("group 0"));

    QList<ProcessItem> processes;
    for (qint32 pid = 1; pid <= 20; ++pid) {
        processes.append(process(pid, "p", 0, static_cast<quint64>(pid % 4)));
    }
    // Memory is the pid modulo 4: five processes have 3, and the first three of those with 2 take
    // the remaining places.
    EXPECT_EQ(test::pidsOf(topRAMProcesses(processes)), (QList<qint32>{3, 7, 11, 15, 19, 2, 6, 10}));
}

TEST(ProcessTablesTest, AttributedMemoryIsTheSumOverGroups)
{
    EXPECT_EQ(totalAttributedProcessRAMBytes({}), 0u);
    EXPECT_EQ(totalAttributedProcessRAMBytes(groups(3)), 1000u + 999u + 998u);
}

} // namespace
} // namespace tovrel
