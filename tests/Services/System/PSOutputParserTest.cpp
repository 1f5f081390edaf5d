#include "Services/System/PSOutputParser.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

TEST(PSOutputParserTest, ReadsTheSevenColumnsWithTheCommandAsTheRestOfTheLine)
{
    const QList<PSOutputRow> rows =
        PSOutputParser::parse(QStringLiteral("  312     1   0.0  2048 Ss     501 /usr/libexec/some daemon  \n"
                                             "\n"
                                             "\t7\t 312\t150.5 1\tR+\t0\tWeb Content\n"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], (PSOutputRow{.pid = 312,
                                    .parentPID = 1,
                                    .cpuPercent = 0.0,
                                    .residentKiB = 2048,
                                    .state = QStringLiteral("Ss"),
                                    .uid = 501,
                                    .command = QStringLiteral("/usr/libexec/some daemon")}));
    EXPECT_EQ(rows[1].pid, 7);
    EXPECT_EQ(rows[1].parentPID, 312);
    EXPECT_DOUBLE_EQ(rows[1].cpuPercent, 150.5);
    EXPECT_EQ(rows[1].state, QStringLiteral("R+"));
    EXPECT_EQ(rows[1].command, QStringLiteral("Web Content"));
}

TEST(PSOutputParserTest, SkipsLinesThatAreNotAProcessRow)
{
    const char *const lines[] = {
        "312 1 0.0 2048 Ss 501",               // six columns
        "312 1 busy 2048 Ss 501 daemon",       // processor use not a number
        "312 1 nan 2048 Ss 501 daemon",        // processor use not finite (Qt reads "nan")
        "312 1 inf 2048 Ss 501 daemon",        // nor infinite
        "312 1 -0.5 2048 Ss 501 daemon",       // processor use below zero
        "312 1 0.0 -2048 Ss 501 daemon",       // negative memory
        "312 1 0.0 2048 Ss -501 daemon",       // negative user
        "312 1 0.0 2048 Ss 4294967296 daemon", // user id too large
        "2147483648 1 0.0 2048 Ss 501 daemon", // process id too large
        "312 1x 0.0 2048 Ss 501 daemon",       // parent id not a number
        "313 1 0.0 0 Z 501 zombie",            // exited
        "314 1 0.0 0 Z+ 501 zombie",
        "315 1 0.0 0 S 501 <defunct>",
        "316 1 0.0 0 S 501 helper (<defunct>)",
        "   ",
    };
    for (const char *line : lines) {
        EXPECT_TRUE(PSOutputParser::parse(QString::fromUtf8(line)).isEmpty()) << line;
    }
    // A command that only mentions the mark without the parentheses is a live process.
    EXPECT_EQ(PSOutputParser::parse(QStringLiteral("317 1 0.0 0 S 501 <defunct> tool")).size(), 1);
}

TEST(PSOutputParserTest, UninterruptibleWaitIsReadAsU)
{
    const QList<PSOutputRow> rows = PSOutputParser::parse(
        QStringLiteral("1 0 0 0 D 0 a\n2 0 0 0 Ds 0 b\n3 0 0 0 S 0 D\n4 0 0 0 T 0 c\n"));
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].state, QStringLiteral("U"));
    EXPECT_EQ(rows[1].state, QStringLiteral("Us"));
    EXPECT_EQ(rows[2].state, QStringLiteral("S"));
    EXPECT_EQ(rows[2].command, QStringLiteral("D"));
    EXPECT_EQ(rows[3].state, QStringLiteral("T"));
}

} // namespace
} // namespace tovrel
