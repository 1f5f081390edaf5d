#include "Models/StaleFileItem.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

const QDateTime reference(QDate(2024, 6, 15), QTime(12, 0));

StaleFileItem staleFile(const QDateTime &effectiveDate)
{
    return StaleFileItem(QStringLiteral("/Users/a/Downloads/x.dmg"), 5'000'000, effectiveDate, false);
}

TEST(StaleFileItemTest, NamesTheFileAndTheWholePathOfItsFolder)
{
    const StaleFileItem item = staleFile(reference.addDays(-200));
    EXPECT_EQ(item.id, QStringLiteral("/Users/a/Downloads/x.dmg"));
    EXPECT_EQ(item.url, item.id);
    EXPECT_EQ(item.name, QStringLiteral("x.dmg"));
    EXPECT_EQ(item.parentDirectoryName, QStringLiteral("/Users/a/Downloads"));
}

TEST(StaleFileItemTest, CountsWholeDaysSinceTheEffectiveDateAndNeverBelowZero)
{
    EXPECT_EQ(staleFile(reference.addDays(-200)).daysStale(reference), 200);
    EXPECT_EQ(staleFile(reference.addSecs(-23 * 3600)).daysStale(reference), 0);
    EXPECT_EQ(staleFile(reference.addDays(3)).daysStale(reference), 0);
}

TEST(StaleFileItemTest, SelectionIsPartOfEquality)
{
    const StaleFileItem item = staleFile(reference.addDays(-200));
    StaleFileItem ticked = item;
    ticked.isSelected = true;
    EXPECT_EQ(item, staleFile(reference.addDays(-200)));
    EXPECT_NE(item, ticked);
}

} // namespace
} // namespace tovrel
