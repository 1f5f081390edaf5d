#include "Platform/ProcessStatReader.h"

#include "support/ProcTreeBuilder.h"
#include "support/QtPrinting.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tovrel {
namespace {

using test::ProcTreeBuilder;
using test::TemporaryHome;

TEST(ProcessStatReaderTest, ReadsTheFieldsAfterACommandNameWithParentheses)
{
    TemporaryHome home;
    const ProcTreeBuilder proc(home.filePath(QStringLiteral("proc")));
    proc.addProcess({.pid = 42,
                     .parentPid = 7,
                     .name = QStringLiteral("odd) (name S 1"),
                     .state = 'D',
                     .flags = ProcessStat::kernelThreadFlag | 0x40,
                     .userTicks = 300,
                     .systemTicks = 45,
                     .startTicks = 123456789012,
                     .uid = 1000,
                     .executable = QStringLiteral("/usr/bin/tool (deleted)")});
    proc.addProcess({.pid = 43, .executable = QStringLiteral("/memfd:runner (deleted)")});
    proc.writeFile(QStringLiteral("44/stat"), "44 (short) S 1 2 3\n");
    proc.setUptime(5230.25);
    const ProcessStatReader reader(proc.root());

    EXPECT_EQ(reader.stat(42), (ProcessStat{.pid = 42,
                                            .state = 'D',
                                            .parentPid = 7,
                                            .flags = ProcessStat::kernelThreadFlag | 0x40,
                                            .cpuTicks = 345,
                                            .startTicks = 123456789012}));
    EXPECT_TRUE(reader.stat(42)->isKernelThread());
    EXPECT_FALSE(reader.stat(43)->isKernelThread());
    EXPECT_EQ(reader.stat(44), std::nullopt);
    EXPECT_EQ(reader.stat(45), std::nullopt);
    EXPECT_EQ(reader.effectiveUserId(42), 1000u);
    EXPECT_EQ(reader.effectiveUserId(45), std::nullopt);
    EXPECT_EQ(reader.executablePath(42), QStringLiteral("/usr/bin/tool"));
    EXPECT_EQ(reader.executablePath(43), std::nullopt);
    EXPECT_EQ(reader.executablePath(44), std::nullopt);
    EXPECT_DOUBLE_EQ(reader.uptimeSeconds().value_or(0), 5230.25);

    QList<qint32> ids = reader.processIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<qint32>{42, 43, 44}));
}

TEST(ProcessStatReaderTest, UptimeIsAFiniteNumberOfSecondsOrNone)
{
    struct Case
    {
        const char *contents;
        std::optional<double> seconds;
    };
    const Case cases[] = {
        {"5230.25 40000.10\n", 5230.25},
        {"  17 3\n", 17},
        {"", std::nullopt},
        {"soon 1\n", std::nullopt},
        // Qt's number reader takes these; they would stop every later processor share from being measured.
        {"nan 1\n", std::nullopt},
        {"inf 1\n", std::nullopt},
        {"-1.5 1\n", std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ProcessStatReader::parseUptimeSeconds(c.contents), c.seconds) << c.contents;
    }
}

} // namespace
} // namespace tovrel
