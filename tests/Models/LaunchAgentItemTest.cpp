#include "Models/LaunchAgentItem.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

TEST(LaunchAgentItemTest, StatusLabelPrefersRunningOverDisabled)
{
    struct Case
    {
        std::optional<qint32> loadedPID;
        bool disabled;
        std::optional<qint32> lastExitStatus;
        const char *label;
    };
    const Case cases[] = {
        {812, true, 0, "Running (PID 812)"},       {812, false, std::nullopt, "Running (PID 812)"},
        {std::nullopt, true, 0, "Disabled"},       {std::nullopt, false, std::nullopt, "Not Loaded"},
        {std::nullopt, false, 0, "Loaded (Idle)"}, {std::nullopt, false, -9, "Loaded (Idle)"},
    };
    for (const Case &c : cases) {
        const LaunchAgentItem agent{.label = QStringLiteral("com.example.helper"),
                                    .isDisabledInPlist = c.disabled,
                                    .loadedPID = c.loadedPID,
                                    .lastExitStatus = c.lastExitStatus};
        EXPECT_EQ(agent.statusLabel(), QString::fromUtf8(c.label));
    }
}

} // namespace
} // namespace tovrel
