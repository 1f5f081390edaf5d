#include "Models/UnusedAge.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

TEST(UnusedAgeTest, MatchesDayCountsFromTheThresholdOn)
{
    struct Case
    {
        UnusedAge age;
        std::optional<qint64> days;
        bool neverOpened;
        bool matches;
    };
    const Case cases[] = {
        {UnusedAge::threeMonths, 90, false, true},
        {UnusedAge::threeMonths, 89, false, false},
        {UnusedAge::threeMonths, std::nullopt, false, false},
        {UnusedAge::oneMonth, 30, false, true},
        {UnusedAge::oneYear, 364, false, false},
        {UnusedAge::oneYear, 365, true, true},
        {UnusedAge::neverOpened, 500, false, false},
        {UnusedAge::neverOpened, 0, true, true},
        {UnusedAge::neverOpened, std::nullopt, true, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(matches(c.age, c.days, c.neverOpened), c.matches)
            << rawValue(c.age) << " days " << c.days.value_or(-999) << " never opened " << c.neverOpened;
    }
}

TEST(UnusedAgeTest, LabelsAgesInYearsMonthsOrDays)
{
    const std::pair<qint64, const char *> cases[] = {
        {-3, "0 days"}, {0, "0 days"},  {1, "1 days"}, {59, "59 days"}, {60, "2 mo"},   {89, "2 mo"},
        {90, "3 mo"},   {729, "24 mo"}, {730, "2 yr"}, {1094, "2 yr"},  {1095, "3 yr"}, {3650, "10 yr"},
    };
    for (const auto &[days, text] : cases) {
        EXPECT_EQ(unusedAgeLabel(days), QString::fromUtf8(text)) << days;
    }
}

TEST(UnusedAgeTest, TheFilesScreenOffersEveryAgeButNeverOpened)
{
    const std::span<const UnusedAge> all = allCases<UnusedAge>();
    const std::span<const UnusedAge> files = unusedAgeFileChoices();
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all.back(), UnusedAge::neverOpened);
    EXPECT_TRUE(std::equal(files.begin(), files.end(), all.begin(), all.end() - 1));
}

} // namespace
} // namespace tovrel
