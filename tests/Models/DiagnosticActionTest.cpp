#include "Models/DiagnosticAction.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

TEST(DiagnosticActionTest, EveryActionMadeHasItsOwnIdentifier)
{
    const DiagnosticAction first{
        .title = QStringLiteral("Quit"),
        .kind = DiagnosticActionKindCase::QuitProcess{.pid = 7, .name = QStringLiteral("x")}};
    const DiagnosticAction second = DiagnosticAction{.title = QStringLiteral("Quit"), .kind = first.kind};
    EXPECT_FALSE(first.id.isNull());
    EXPECT_NE(first.id, second.id);
    // A copy is the same action.
    EXPECT_EQ(DiagnosticAction(first).id, first.id);
}

} // namespace
} // namespace tovrel
