#include "Services/Files/DuplicateFileScannerService.h"
#include "Services/Files/StaleFileScannerService.h"

#include "support/QtPrinting.h"
#include "support/SampleHomeBuilder.h"
#include "support/TemporaryHome.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <ctime>
#include <functional>

using namespace tovrel;
using tovrel::test::SampleHomeBuilder;
using tovrel::test::TemporaryHome;

namespace {

// The scans judge by UTC dates on their threads and hand on local ones: each scan's dates, by file name.
using DatesByName = std::function<QMap<QString, QDateTime>(const QString &home)>;

QMap<QString, QDateTime> oldFileDates(const QString &home)
{
    QMap<QString, QDateTime> dates;
    const StaleScanResult result =
        StaleFileScannerService(home).scanStaleFiles({}, 1, 30, QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
    for (const StaleFileItem &item : result.staleFiles)
        dates.insert(item.name().toString(), item.effectiveLastAccessDate);
    return dates;
}

QMap<QString, QDateTime> duplicateDates(const QString &home)
{
    QMap<QString, QDateTime> dates;
    for (const DuplicateFileGroup &group : DuplicateFileScannerService(home).scanDuplicates({}, 1)) {
        for (const DuplicateFileCopy &copy : group.copies)
            dates.insert(copy.name, copy.modifiedDate.value_or(QDateTime()));
    }
    return dates;
}

TEST(LocalDatesTest, ScansGiveLocalDatesOnEitherSideOfADaylightSavingChange)
{
    // Central European rules, written out so no zone database is needed; the process's zone comes back after.
    const QByteArray savedZone = qgetenv("TZ");
    const bool zoneWasSet = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    tzset();

    // The clocks went forward at 01:00 UTC on 26 March 2023 and back at 01:00 UTC on 29 October.
    const auto utc = [](int month, int day, int hour) {
        return QDateTime(QDate(2023, month, day), QTime(hour, 30), QTimeZone::utc());
    };
    struct Case
    {
        QString name;
        QDateTime used;
        QTime localTime;
        int offsetSeconds;
    };
    const Case cases[] = {
        {"spring-before.bin", utc(3, 26, 0), QTime(1, 30), 3600},
        {"spring-after.bin", utc(3, 26, 1), QTime(3, 30), 7200},
        {"autumn-before.bin", utc(10, 29, 0), QTime(2, 30), 7200},
        {"autumn-after.bin", utc(10, 29, 1), QTime(2, 30), 3600},
    };
    // Equal contents, so the old files are duplicates of each other too.
    TemporaryHome home;
    for (const Case &c : cases)
        SampleHomeBuilder::setDates(home.writeFile("Downloads/" + c.name, 8192), c.used, c.used);

    const struct
    {
        const char *scan;
        DatesByName datesOf;
    } scans[] = {{"old files", oldFileDates}, {"duplicates", duplicateDates}};
    for (const auto &scan : scans) {
        const QMap<QString, QDateTime> dates = scan.datesOf(home.path());
        EXPECT_EQ(dates.size(), 4) << scan.scan;
        for (const Case &c : cases) {
            const QDateTime date = dates.value(c.name);
            const std::string where = std::string(scan.scan) + ": " + c.name.toStdString();
            EXPECT_EQ(date.timeSpec(), Qt::LocalTime) << where;
            EXPECT_EQ(date, c.used) << where;
            EXPECT_EQ(date.time(), c.localTime) << where;
            EXPECT_EQ(date.offsetFromUtc(), c.offsetSeconds) << where;
        }
    }

    if (zoneWasSet)
        qputenv("TZ", savedZone);
    else
        qunsetenv("TZ");
    tzset();
}

} // namespace
