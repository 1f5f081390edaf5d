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
    EXPECT_EQ(item.name(), u"x.dmg");
    EXPECT_EQ(item.parentDirectoryName(), u"/Users/a/Downloads");
    EXPECT_EQ(item.id.constData(), item.url.constData()) << "one text for the path";
    EXPECT_EQ(item.name().data(), item.url.constData() + 19) << "the name is the path's own end";
    EXPECT_EQ(item.parentDirectoryName().data(), item.url.constData()) << "and the folder its start";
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
