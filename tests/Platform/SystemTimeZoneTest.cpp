#include "Platform/SystemTimeZone.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

TEST(SystemTimeZone, NamesTheSystemZoneOnlyWhereTheEnvironmentNamesNone)
{
    const QByteArray saved = qgetenv("TZ");
    const bool wasSet = qEnvironmentVariableIsSet("TZ");

    qunsetenv("TZ");
    const QDateTime summer(QDate(2024, 7, 1), QTime(12, 0));
    const qint64 offsetBefore = summer.offsetFromUtc();
    SystemTimeZone::keepForThisRun();
    EXPECT_EQ(qgetenv("TZ"), QByteArray(":/etc/localtime"));
    EXPECT_EQ(QDateTime(QDate(2024, 7, 1), QTime(12, 0)).offsetFromUtc(), offsetBefore)
        << "the same zone as before";

    // An empty TZ means UTC and stays.
    qputenv("TZ", QByteArray());
    SystemTimeZone::keepForThisRun();
    EXPECT_TRUE(qEnvironmentVariableIsSet("TZ"));
    EXPECT_TRUE(qgetenv("TZ").isEmpty());

    qputenv("TZ", QByteArrayLiteral("Europe/Berlin"));
    SystemTimeZone::keepForThisRun();
    EXPECT_EQ(qgetenv("TZ"), QByteArray("Europe/Berlin"));

    if (wasSet)
        qputenv("TZ", saved);
    else
        qunsetenv("TZ");
}

} // namespace
} // namespace tovrel
