#include "Models/InstalledAppItem.h"

#include <QSet>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

const QDateTime reference(QDate(2024, 6, 15), QTime(12, 0));

std::optional<QDateTime> daysAgo(qint64 days)
{
    return reference.addDays(-days);
}

InstalledAppItem application(std::optional<QDateTime> lastUsed, std::optional<QDateTime> added)
{
    return InstalledAppItem{.id = QStringLiteral("/Applications/Tool.app"),
                            .url = QStringLiteral("/Applications/Tool.app"),
                            .name = QStringLiteral("Tool"),
                            .lastUsedDate = lastUsed,
                            .lastUsedSource =
                                lastUsed ? AppUsageSource::spotlight : AppUsageSource::neverOpened,
                            .addedOrModifiedDate = added};
}

TEST(InstalledAppItemTest, JudgesIdlenessFromLastUseOrElseInstallation)
{
    struct Case
    {
        const char *what;
        std::optional<QDateTime> lastUsed;
        std::optional<QDateTime> added;
        std::optional<qint64> idleDays;
        bool unused90;
        bool unused10Months;
        bool unusedOrNeverOpened;
    };
    const Case cases[] = {
        {"used 89 days ago", daysAgo(89), daysAgo(1000), 89, false, false, false},
        {"used 90 days ago", daysAgo(90), daysAgo(1000), 90, true, false, true},
        {"used 299 days ago", daysAgo(299), std::nullopt, 299, true, false, true},
        {"used 300 days ago", daysAgo(300), std::nullopt, 300, true, true, true},
        {"recently used, installed long ago", daysAgo(3), daysAgo(400), 3, false, false, false},
        {"never used, installed 400 days ago", std::nullopt, daysAgo(400), 400, false, true, true},
        {"never used, installed 10 days ago", std::nullopt, daysAgo(10), 10, false, false, true},
        {"no dates at all", std::nullopt, std::nullopt, std::nullopt, false, false, true},
        {"used after the reference date", reference.addDays(5), std::nullopt, 0, false, false, false},
    };
    for (const Case &c : cases) {
        const InstalledAppItem app = application(c.lastUsed, c.added);
        EXPECT_EQ(app.idleDays(reference), c.idleDays) << c.what;
        EXPECT_EQ(app.isUnused90Days(reference), c.unused90) << c.what;
        EXPECT_EQ(app.isUnused10Months(reference), c.unused10Months) << c.what;
        EXPECT_EQ(app.isUnusedOrNeverOpened(reference), c.unusedOrNeverOpened) << c.what;
        EXPECT_EQ(app.neverOpened(), !c.lastUsed.has_value()) << c.what;
    }
}

TEST(InstalledAppItemTest, ReportsNoLastUseDaysWithoutALastUseDate)
{
    const InstalledAppItem app = application(std::nullopt, daysAgo(400));
    EXPECT_EQ(app.daysSinceLastUsed(reference), std::nullopt);
    EXPECT_EQ(app.daysSinceInstalled(reference), 400);
}

TEST(InstalledAppItemTest, ALikelyTrialOfAProtectedApplicationIsNotOffered)
{
    InstalledAppItem app = application(daysAgo(40), std::nullopt);
    EXPECT_FALSE(app.isLikelyExpiredTrial());
    app.likelyTrialReason = QStringLiteral("Trial period appears to have ended.");
    EXPECT_TRUE(app.isLikelyExpiredTrial());
    app.isProtectedSystemApp = true;
    EXPECT_FALSE(app.isLikelyExpiredTrial());
}

TEST(InstalledAppItemTest, EqualityAndHashingCoverEveryField)
{
    const InstalledAppItem app = application(daysAgo(3), daysAgo(400));
    InstalledAppItem running = app;
    running.isCurrentlyRunning = true;
    InstalledAppItem renamed = app;
    renamed.alternateNames = {QStringLiteral("Tool Pro")};

    EXPECT_EQ(app, InstalledAppItem(app));
    EXPECT_NE(app, running);
    EXPECT_NE(app, renamed);
    const QSet<InstalledAppItem> set{app, InstalledAppItem(app), running, renamed};
    EXPECT_EQ(set.size(), 3);
}

} // namespace
} // namespace tovrel
