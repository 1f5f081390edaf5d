#include "Services/Files/StaleFileDateEvaluator.h"

#include "Models/DayCount.h"
#include "support/ScopedTimeZone.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <limits>

#include <ctime>

using namespace tovrel;

namespace {

// Calendar-day arithmetic only differs from 86,400-second steps across a daylight-saving change, so the
// suite runs in a zone that has them.
class StaleFileDateEvaluatorTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        qputenv("TZ", "Europe/Berlin");
        ::tzset();
    }

    static QDateTime local(int year, int month, int day, int hour = 12, int minute = 0)
    {
        return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
    }
};

} // namespace

TEST_F(StaleFileDateEvaluatorTest, CutoffCountsCalendarDaysWithOneDayAtLeast)
{
    const QDateTime reference = local(2024, 4, 15);
    struct Case
    {
        qint64 threshold;
        QDateTime expected;
    };
    const Case cases[] = {
        {30, local(2024, 3, 16)}, // across the change to summer time: still noon, not 11:00
        {1, local(2024, 4, 14)},  {0, local(2024, 4, 14)},
        {-7, local(2024, 4, 14)}, {3650, local(2014, 4, 18)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StaleFileDateEvaluator::cutoffDate(c.threshold, reference), c.expected) << c.threshold;

    // A reference given in UTC is taken in the local calendar all the same.
    EXPECT_EQ(StaleFileDateEvaluator::cutoffDate(30, reference.toUTC()), local(2024, 3, 16));
}

TEST_F(StaleFileDateEvaluatorTest, ThresholdBeyondTheCalendarLeavesEverythingFresh)
{
    const QDateTime reference = local(2024, 4, 15);
    const QDateTime ancient = QDateTime(QDate(-100'000, 1, 1), QTime(0, 0), QTimeZone::utc());
    for (const qint64 threshold : {qint64(1) << 40, std::numeric_limits<qint64>::max()}) {
        const QDateTime cutoff = StaleFileDateEvaluator::cutoffDate(threshold, reference);
        ASSERT_TRUE(cutoff.isValid()) << threshold;
        EXPECT_LT(cutoff, ancient) << threshold;
        EXPECT_FALSE(
            StaleFileDateEvaluator::evaluate(10, 0, {}, {}, ancient, {}, threshold, reference).isStale);
    }
}

TEST_F(StaleFileDateEvaluatorTest, EffectiveDateIsTheLatestUseOrElseTheCreation)
{
    const QDateTime older = local(2020, 1, 1);
    const QDateTime middle = local(2022, 6, 1);
    const QDateTime newer = local(2024, 1, 1);
    const std::optional<QDateTime> none;
    struct Case
    {
        const char *name;
        std::optional<QDateTime> lastUsed, access, modification, creation, expected;
    };
    const Case cases[] = {
        {"Spotlight date latest", newer, older, middle, older, newer},
        {"access date latest", older, newer, middle, none, newer},
        {"modification date latest", none, older, newer, none, newer},
        {"creation ignored while a use date is known", none, none, older, newer, older},
        {"creation alone", none, none, none, middle, middle},
        {"no date at all", none, none, none, none, none},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(
            StaleFileDateEvaluator::effectiveLastAccessDate(c.lastUsed, c.access, c.modification, c.creation),
            c.expected)
            << c.name;
    }
}

TEST_F(StaleFileDateEvaluatorTest, VerdictOfDatesAndSizes)
{
    const QDateTime reference = local(2024, 4, 15);
    const QDateTime cutoff = local(2024, 3, 16);
    const std::optional<QDateTime> none;
    struct Case
    {
        const char *name;
        qint64 size, minimum;
        std::optional<QDateTime> lastUsed, access, modification, creation;
        StaleFileEvaluation expected;
    };
    const Case cases[] = {
        {"date equal to the cut-off is stale", 100, 100, none, cutoff, none, none, {cutoff, true, true}},
        {"a moment later is not",
         100,
         100,
         none,
         cutoff.addMSecs(1),
         none,
         none,
         {cutoff.addMSecs(1), false, false}},
        {"opened yesterday, modified years ago",
         100,
         0,
         none,
         local(2024, 4, 14),
         local(2021, 1, 1),
         none,
         {local(2024, 4, 14), false, false}},
        {"only an old creation date",
         100,
         0,
         none,
         none,
         none,
         local(2022, 4, 15),
         {local(2022, 4, 15), true, true}},
        {"no dates at all", 100, 0, none, none, none, none, {none, false, false}},
        {"one byte short of the minimum", 99, 100, none, cutoff, none, none, {cutoff, true, false}},
        {"minimum below zero counts as zero", 0, -5, none, cutoff, none, none, {cutoff, true, true}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(StaleFileDateEvaluator::evaluate(c.size, c.minimum, c.lastUsed, c.access, c.modification,
                                                   c.creation, 30, reference),
                  c.expected)
            << c.name;
    }
}

// A file is listed as older than the threshold exactly when its day count says so, also on the days the
// clock changes: at midnight (Brazilian rules of 2018, forward on 4 November, back on 17 February) and in the
// night (Central European rules of 2024, forward on 31 March, back on 27 October). Files are dated every
// quarter of an hour around a change day, and the scan is made every quarter of an hour around the day the
// threshold later; also the other way round, with the scan on the change day.
TEST_F(StaleFileDateEvaluatorTest, ListsExactlyTheFilesTheDayCountShowsOldEnoughOnEveryDayOfAClockChange)
{
    constexpr qint64 threshold = 30;
    const struct
    {
        QByteArray rule;
        QList<QDate> changeDays;
    } zones[] = {
        {"<-03>3<-02>,M11.1.0/0,M2.3.0/0", {QDate(2018, 11, 4), QDate(2019, 2, 17)}},
        {"CET-1CEST,M3.5.0,M10.5.0/3", {QDate(2024, 3, 31), QDate(2024, 10, 27)}},
    };
    // Every quarter of an hour of the day before, the day itself and the day after, in UTC steps so that
    // repeated hours are met twice and skipped ones not at all.
    const auto quartersAround = [](QDate day) {
        QList<QDateTime> moments;
        const QDateTime start(day.addDays(-1), QTime(0, 0), QTimeZone::utc());
        for (int quarter = 0; quarter < 3 * 24 * 4; ++quarter)
            moments << start.addSecs(qint64(quarter) * 15 * 60);
        return moments;
    };
    for (const auto &zone : zones) {
        const test::ScopedTimeZone inZone(zone.rule);
        for (const QDate &changeDay : zone.changeDays) {
            for (const QDate &fileDay : {changeDay, changeDay.addDays(-threshold)}) {
                const QList<QDateTime> files = quartersAround(fileDay);
                for (const QDateTime &reference : quartersAround(fileDay.addDays(threshold))) {
                    const QDateTime cutoff = StaleFileDateEvaluator::cutoffDate(threshold, reference);
                    for (const QDateTime &file : files) {
                        const bool isListed =
                            StaleFileDateEvaluator::evaluate(0, 0, {}, {}, file, {}, cutoff).isStale;
                        ASSERT_EQ(isListed, wholeDaysBetween(file, reference) >= threshold)
                            << zone.rule.constData() << ": file "
                            << file.toLocalTime().toString(Qt::ISODate).toStdString() << ", scanned "
                            << reference.toLocalTime().toString(Qt::ISODate).toStdString();
                    }
                }
            }
        }
    }
}
