#include "Platform/LaunchctlRunner.h"

#include "support/TemporaryHome.h"

#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace tovrel {
namespace {

using namespace std::chrono_literals;

struct RunnerCase
{
    const char *name;
    const char *script; // body of a shell script; empty: no tool at that path
    std::optional<QByteArray> listOutput;
    int bootoutStatus;
    std::chrono::milliseconds timeLimit = LaunchctlRunner::defaultTimeLimit;
};

class LaunchctlRunnerCases : public ::testing::TestWithParam<RunnerCase>
{
};

TEST_P(LaunchctlRunnerCases, ReportsOutputAndExitStatusOrFailure)
{
    const RunnerCase &runner = GetParam();
    const test::TemporaryHome folder;
    const QString tool = folder.filePath(QStringLiteral("launchctl"));
    if (*runner.script) {
        QFile file(tool);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("#!/bin/sh\n") + runner.script + '\n');
        file.close();
        QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const LaunchctlRunner launchctl(tool, runner.timeLimit);

    EXPECT_EQ(launchctl.list(), runner.listOutput);
    EXPECT_EQ(launchctl.bootout(QStringLiteral("/home/ann/Library/LaunchAgents/a b.plist"), 501),
              runner.bootoutStatus);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchctlRunnerCases,
    ::testing::Values(
        RunnerCase{"Missing", "", std::nullopt, -1},
        // The arguments arrive one by one, the path with its blank intact; standard error is not read.
        RunnerCase{"ArgumentsAndStatus",
                   "printf '%s|' \"$@\"; echo noise >&2; [ \"$1\" = bootout ] && [ \"$2\" = gui/501 ] && "
                   "[ \"$3\" = '/home/ann/Library/LaunchAgents/a b.plist' ] && exit 7; exit 1",
                   QByteArray("list|"), 7},
        RunnerCase{"FailingListStillGivesItsOutput", "echo partial; exit 3", QByteArray("partial\n"), 3},
        RunnerCase{"OverstaysTheTimeLimit", "exec sleep 30", std::nullopt, -1, 100ms},
        RunnerCase{"KilledBySignal", "kill -9 $$", QByteArray(), -1}),
    [](const ::testing::TestParamInfo<RunnerCase> &info) { return info.param.name; });

} // namespace
} // namespace tovrel
