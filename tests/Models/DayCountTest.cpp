#include "Models/DayCount.h"

#include "support/ScopedTimeZone.h"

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

// Brazilian rules of 2018: the clock went forward at midnight on 4 November (00:00 became 01:00) and back at
// midnight on 17 February 2019 (the hour from 23:00 on the 16th came twice).
const QByteArray midnightChanges = "<-03>3<-02>,M11.1.0/0,M2.3.0/0";

QDateTime utc(int year, int month, int day, int hour, int minute, int second = 0, int millisecond = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, millisecond), QTimeZone::utc());
}

TEST(DayCountTest, AClockChangedAtMidnightCountsTheDaysItsClockReads)
{
    const test::ScopedTimeZone zone(midnightChanges);
    struct Case
    {
        const char *what;
        QDateTime from;
        QDateTime to;
        qint64 days;
    };
    const Case cases[] = {
        // 00:30 was never read on 4 November: at 01:15 that day the clock had not come round to it again.
        {"from after the skipped hour", local(2018, 11, 4, 1, 15), local(2018, 12, 4, 0, 30), 29},
        {"from after the skipped hour, clock come round", local(2018, 11, 4, 1, 15),
         local(2018, 12, 4, 1, 15), 30},
        {"from before the skipped hour", local(2018, 11, 3, 23, 45), local(2018, 12, 3, 23, 50), 30},
        // 23:45 on 16 February came twice: at 01:45 and 02:45 UTC. After the first, the clock read 23:30
        // again.
        {"from the first 23:45 of the repeated hour", utc(2019, 2, 17, 1, 45), local(2019, 3, 18, 23, 30),
         30},
        {"from the second 23:45 of the repeated hour", utc(2019, 2, 17, 2, 45), local(2019, 3, 18, 23, 30),
         29},
        {"from the second 23:15 of the repeated hour", utc(2019, 2, 17, 2, 15), local(2019, 3, 18, 23, 30),
         30},
        {"from just before the repeated hour", local(2019, 2, 16, 22, 45), local(2019, 3, 18, 22, 30), 29},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(wholeDaysBetween(c.from, c.to), c.days) << c.what;
    }
}

TEST(DayCountTest, TheLastMomentAClockReadsATimeIsAfterItsRepeatAndBeforeItsSkip)
{
    const test::ScopedTimeZone zone(midnightChanges);
    struct Case
    {
        const char *what;
        QDate date;
        QTime time;
        QDateTime moment;
    };
    const Case cases[] = {
        {"an ordinary day", QDate(2018, 12, 4), QTime(0, 30), utc(2018, 12, 4, 2, 30)},
        {"a skipped time: the moment before the jump", QDate(2018, 11, 4), QTime(0, 30),
         utc(2018, 11, 4, 2, 59, 59, 999)},
        {"the first time after the jump", QDate(2018, 11, 4), QTime(1, 0), utc(2018, 11, 4, 3, 0)},
        {"a repeated time: its second reading", QDate(2019, 2, 16), QTime(23, 30), utc(2019, 2, 17, 2, 30)},
        {"no date", QDate(), QTime(1, 0), QDateTime()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(lastLocalMomentAt(c.date, c.time), c.moment) << c.what;
    }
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
