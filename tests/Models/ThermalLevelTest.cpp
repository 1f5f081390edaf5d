#include "Models/ThermalLevel.h"
#include "Models/MemoryPressureLevel.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

TEST(ThermalLevelTest, ReadsThePlatformThermalState)
{
    const std::pair<int, ThermalLevel> cases[] = {
        {0, ThermalLevel::nominal},  {1, ThermalLevel::fair},    {2, ThermalLevel::serious},
        {3, ThermalLevel::critical}, {4, ThermalLevel::nominal}, {-1, ThermalLevel::nominal},
    };
    for (const auto &[state, level] : cases) {
        EXPECT_EQ(thermalLevelFromThermalState(state), level) << state;
    }
}

TEST(ThermalLevelTest, IsOrderedLikeItsSeverity)
{
    const ThermalLevel levels[] = {ThermalLevel::nominal, ThermalLevel::fair, ThermalLevel::serious,
                                   ThermalLevel::critical};
    for (std::size_t lower = 0; lower < std::size(levels); ++lower) {
        for (std::size_t higher = 0; higher < std::size(levels); ++higher) {
            EXPECT_EQ(levels[lower] < levels[higher], severity(levels[lower]) < severity(levels[higher]));
        }
    }
    EXPECT_EQ(severity(ThermalLevel::fair), HealthSeverity::advisory);
    EXPECT_EQ(severity(MemoryPressureLevel::warning), HealthSeverity::warning);
    // The raw value is the long display text; the short label is the plain level name.
    EXPECT_EQ(rawValue(ThermalLevel::serious), QStringLiteral("Hot (Throttling Risk)"));
    EXPECT_EQ(shortLabel(ThermalLevel::serious), QStringLiteral("Serious"));
    // Heat not measured sorts below every measured level, so no rule takes it for heat.
    EXPECT_LT(ThermalLevel::unreadable, ThermalLevel::nominal);
    EXPECT_EQ(explanation(ThermalLevel::unreadable),
              QStringLiteral("This computer has no heat sensor that can be read."));
}

} // namespace
} // namespace tovrel
