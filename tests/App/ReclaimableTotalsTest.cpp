#include "App/AppState.h"

#include "support/AppRecords.h"
#include "support/AppStateFixture.h"
#include "support/FileFindingRecords.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::duplicateGroup;
using test::installedApp;
using test::oldFile;
using test::protectedApp;
using test::systemDataItem;

class ReclaimableTotalsTest : public test::AppStateFixture
{
protected:
    // One full scan that finds these.
    void scanAndFind(const QList<InstalledAppItem> &apps, const QList<StaleFileItem> &oldFiles,
                     const QList<DuplicateFileGroup> &groups, const QList<SystemDataItem> &systemData)
    {
        appScan.reply(apps);
        files.staleFiles.reply({.staleFiles = oldFiles});
        files.duplicates.reply(groups);
        files.systemData.reply(systemData);
        state->startFullScan(false);
        finishSystemPart();
    }

    ReclaimableTotals expected(qint64 home, qint64 junk, qint64 apps, qint64 files) const
    {
        return {.homeBytes = home, .junkBadgeBytes = junk, .appsBadgeBytes = apps, .filesBadgeBytes = files};
    }
};

TEST_F(ReclaimableTotalsTest, NothingFoundCountsNothing)
{
    makeState();
    scanAndFind({}, {}, {}, {});
    EXPECT_EQ(state->reclaimableTotals(), expected(0, 0, 0, 0));
}

TEST_F(ReclaimableTotalsTest, CountTheSameItemsEachLocationOnceInTheHomeTotalTickedOrNot)
{
    makeState();
    QSignalSpy changed(state.get(), &AppState::reclaimableTotalsChanged);
    scanAndFind(
        {installedApp(QStringLiteral("Idle"), 1'000, daysAgo(200)),
         installedApp(QStringLiteral("Recent"), 2'000, daysAgo(89)),
         protectedApp(installedApp(QStringLiteral("System"), 4'000, daysAgo(400)))},
        {oldFile(QStringLiteral("/h/Downloads/a.iso"), 100, daysAgo(120)),
         oldFile(QStringLiteral("/h/Downloads/b.zip"), 200, daysAgo(90)),
         oldFile(QStringLiteral("/h/Downloads/c.mov"), 400, daysAgo(89))},
        // The old file a.iso is also an extra copy, of the group's logical size.
        {duplicateGroup(QStringLiteral("d1"), 150,
                        {QStringLiteral("/h/Documents/a.iso"), QStringLiteral("/h/Downloads/a.iso")})},
        {systemDataItem(SystemDataCategory::userCaches, QStringLiteral("/h/Library/Caches/x"), 800),
         systemDataItem(SystemDataCategory::oldInstallers, QStringLiteral("/h/Downloads/setup.dmg"), 1'600),
         systemDataItem(SystemDataCategory::iosBackups, QStringLiteral("/h/Backup/phone"), 3'200)});

    // Home: a.iso 150 + b.zip 200 + caches 800 + setup.dmg 1600 + Idle 1000. The Files badge adds the
    // two lists as they are.
    EXPECT_EQ(state->reclaimableTotals(), expected(3'750, 2'400, 1'000, 450));
    EXPECT_GT(changed.count(), 0);

    // Unticked items still count.
    state->largeFilesViewModel()->toggleSelectAllInCategory(SystemDataCategory::userCaches);
    state->largeFilesViewModel()->setExtraCopiesSelected(false);
    EXPECT_EQ(state->reclaimableBytes(), 3'750);
}

TEST_F(ReclaimableTotalsTest, BadgesShowNothingWhileTheirScansRunAndTheHomeTotalKeepsTheLastFindings)
{
    makeState();
    scanAndFind({installedApp(QStringLiteral("Idle"), 1'000, daysAgo(200))},
                {oldFile(QStringLiteral("/h/Downloads/b.zip"), 200, daysAgo(90))}, {},
                {systemDataItem(SystemDataCategory::userCaches, QStringLiteral("/h/Library/Caches/x"), 800)});
    EXPECT_EQ(state->reclaimableTotals(), expected(2'000, 800, 1'000, 200));

    appScan.hold();
    files.staleFiles.hold();
    files.systemData.hold();
    state->startFullScan(false);
    EXPECT_EQ(state->reclaimableTotals(), expected(2'000, 0, 0, 0));
    EXPECT_EQ(state->junkBadgeBytes() + state->appsBadgeBytes() + state->filesBadgeBytes(), 0);

    finishSystemPart({installedApp(QStringLiteral("Idle"), 1'000, daysAgo(200))});
    EXPECT_EQ(state->appsBadgeBytes(), 1'000);
    finishFolderPart({}, {}, {});
    EXPECT_EQ(state->reclaimableTotals(), expected(1'000, 0, 1'000, 0));
}

} // namespace
} // namespace tovrel
