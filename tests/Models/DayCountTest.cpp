#include "Models/DayCount.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <ctime>

namespace tovrel {
namespace {

// The whole process runs in a zone with daylight saving (Central European rules, written out so no
// zone database is needed), set before anything reads the local zone.
const bool zoneIsSet = [] {
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    tzset();
    return true;
}();

QDateTime local(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

TEST(DayCountTest, CountsCompleteLocalCalendarDays)
{
    ASSERT_TRUE(zoneIsSet);
    struct Case
    {
        QDateTime from;
        QDateTime to;
        qint64 days;
    };
    const Case cases[] = {
        {local(2024, 6, 10, 12), local(2024, 6, 10, 12), 0},
        {local(2024, 6, 10, 12), local(2024, 6, 11, 11), 0}, // 23 hours
        {local(2024, 6, 10, 12), local(2024, 6, 11, 12), 1},
        {local(2024, 6, 10, 23, 30), local(2024, 6, 11, 0, 30), 0}, // past midnight, one hour
        {local(2024, 6, 10, 12), local(2024, 9, 8, 11, 59), 89},
        {local(2024, 6, 10, 12), local(2024, 9, 8, 12), 90},
        {local(2023, 1, 1, 0), local(2024, 1, 1, 0), 365},
        {local(2024, 1, 1, 0), local(2025, 1, 1, 0), 366}, // leap year
    };
    for (const Case &c : cases) {
        EXPECT_EQ(wholeDaysBetween(c.from, c.to), c.days)
            << c.from.toString(Qt::ISODate).toStdString() << " to "
            << c.to.toString(Qt::ISODate).toStdString();
    }
}

TEST(DayCountTest, FollowsTheWallClockAcrossDaylightSavingChanges)
{
    // Noon to noon over the spring change is 23 hours but one calendar day.
    ASSERT_EQ(local(2024, 3, 30, 12).secsTo(local(2024, 3, 31, 12)), 23 * 3600) << "zone not in effect";
    EXPECT_EQ(wholeDaysBetween(local(2024, 3, 30, 12), local(2024, 3, 31, 12)), 1);
    EXPECT_EQ(wholeDaysBetween(local(2024, 3, 30, 12, 30), local(2024, 3, 31, 12)), 0);
    // Over the autumn change 24.5 hours are still less than a calendar day.
    EXPECT_EQ(wholeDaysBetween(local(2024, 10, 26, 12), local(2024, 10, 27, 11, 30)), 0);
}

TEST(DayCountTest, ComparesInstantsGivenInOtherZonesByLocalDates)
{
    // 23:30 UTC is already half past midnight of the next local day.
    const QDateTime from(QDate(2024, 1, 10), QTime(23, 30), QTimeZone::utc());
    EXPECT_EQ(wholeDaysBetween(from, local(2024, 1, 12, 0, 29)), 0);
    EXPECT_EQ(wholeDaysBetween(from, local(2024, 1, 12, 0, 30)), 1);
}

TEST(DayCountTest, IsNeverNegativeAndZeroForInvalidDates)
{
    EXPECT_EQ(wholeDaysBetween(local(2024, 6, 20, 12), local(2024, 6, 10, 12)), 0);
    EXPECT_EQ(wholeDaysBetween(QDateTime(), local(2024, 6, 10, 12)), 0);
    EXPECT_EQ(wholeDaysBetween(local(2024, 6, 10, 12), QDateTime()), 0);
}

} // namespace
} // namespace tovrel
