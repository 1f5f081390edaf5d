#include "Platform/CommandOutputReader.h"

#include <gtest/gtest.h>

#include <optional>

namespace tovrel {
namespace {

using namespace std::chrono_literals;

struct OutputCase
{
    const char *name;
    const char *script;
    std::optional<qsizetype> expectedSize; // none: the run counts as failed
};

class CommandOutputLimit : public ::testing::TestWithParam<OutputCase>
{
};

// A limit of 1 MiB; the time limit is far beyond what any case needs, so only the output limit can end
// a flood early.
TEST_P(CommandOutputLimit, KeepsOutputUpToTheLimitAndStopsAChildThatFloods)
{
    const std::optional<QByteArray> output = CommandOutputReader::read(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QLatin1String(GetParam().script)}, 120s,
        1024 * 1024);
    ASSERT_EQ(output.has_value(), GetParam().expectedSize.has_value());
    if (output) {
        EXPECT_EQ(output->size(), *GetParam().expectedSize);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandOutputLimit,
    ::testing::Values(OutputCase{"Small", "echo hello", 6},
                      OutputCase{"ExactlyTheLimit", "head -c 1048576 /dev/zero", 1048576},
                      OutputCase{"OneByteOver", "head -c 1048577 /dev/zero", std::nullopt},
                      OutputCase{"Endless", "exec yes", std::nullopt},
                      // Nothing more to read, but the child lives on until its end.
                      OutputCase{"ClosesItsOutputFirst",
                                 "echo early; exec >&-; i=0; while [ $i -lt 20000 ]; do i=$((i + 1)); done",
                                 6}),
    [](const ::testing::TestParamInfo<OutputCase> &info) { return info.param.name; });

} // namespace
} // namespace tovrel
