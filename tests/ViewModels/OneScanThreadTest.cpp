#include "Services/Apps/AppScannerService.h"
#include "Services/Files/ScanThreads.h"
#include "ViewModels/LargeFilesSeams.h"

#include "support/QtPrinting.h"
#include "support/SampleHomeBuilder.h"
#include "support/TemporaryUserHome.h"
#include "support/UserFolderFindings.h"

#include <QTest>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::SampleHomeBuilder;
using test::TemporaryUserHome;

// Far beyond what these scans take, so that a scan that never ends fails the test rather than hangs it.
constexpr int hungAfterMs = 60'000;

const QDateTime now = QDateTime::currentDateTime();

using Findings = test::UserFolderFindings;

// What every scan the scan threads run finds, and whether all of them ended.
struct ScanRound
{
    bool ended = false;
    Findings together; // the full scan's
    Findings alone;    // each scan's own
    QList<InstalledAppItem> apps;
};

// A home with something for every scan: old files, copies small enough to be read whole and large enough
// to be compared side by side, old installers, cache folders, and application bundles of several sizes.
class OneScanThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QDateTime longAgo = now.addDays(-200);
        for (int n = 0; n < 6; ++n) {
            SampleHomeBuilder::setDates(
                home.writeFile(QStringLiteral("Downloads/old-%1.bin").arg(n), 20'000 + n, char('a' + n)),
                longAgo, longAgo);
            SampleHomeBuilder::setDates(
                home.writeFile(QStringLiteral("Downloads/setup-%1.dmg").arg(n), 30'000 + n, char('g' + n)),
                longAgo, longAgo);
            home.writeFile(QStringLiteral("Library/Caches/com.example.app%1/cache.db").arg(n), 8'000 + n);
            home.writeFile(QStringLiteral("Applications/App %1.app/Contents/Resources/data").arg(n),
                           1'000 * (n + 1));
        }
        for (const qint64 size : {3'000, 20'000, 200'000}) {
            for (int copy = 0; copy < 3; ++copy)
                home.writeFile(QStringLiteral("Documents/copies-%1/copy-%2.bin").arg(size).arg(copy), size,
                               'c');
        }
    }

    void TearDown() override { ScanThreads::pool().setMaxThreadCount(defaultScanThreads); }

    // Every scan at once, as the application starts them, with `threads` scan threads.
    ScanRound scanWith(int threads) const
    {
        ScanThreads::pool().setMaxThreadCount(threads);
        const LargeFilesSeams seams = LargeFilesSeams::live(home.path());
        const UserFolderScanFutures together = seams.scanUserFolders({.customRoots = {},
                                                                      .minStaleFileBytes = 10'000,
                                                                      .staleDaysThreshold = 30,
                                                                      .referenceDate = now,
                                                                      .staleFilesStop = {},
                                                                      .minDuplicateBytes = 1,
                                                                      .duplicatesStop = {},
                                                                      .minInstallerBytes = 10'000,
                                                                      .minCacheFolderBytes = 5'000,
                                                                      .systemDataStop = {}});
        const QFuture<StaleScanResult> staleFiles = seams.scanStaleFiles({}, 10'000, 30, now, {});
        const QFuture<QList<DuplicateFileGroup>> duplicates = seams.scanDuplicates({}, 1, {});
        const QFuture<QList<SystemDataItem>> systemData = seams.scanSystemDataCulprits({}, 10'000, 5'000, {});
        // The application runs the app scan on the global pool; here it is a task of the scan threads, on
        // which it measures the bundles, so that a single scan thread has to end it too.
        const AppScannerService scanner(
            PathSafetyGuard(home.path(), QStringList{home.filePath(QStringLiteral("Applications"))}));
        const QFuture<QList<InstalledAppItem>> apps =
            QtConcurrent::run(&ScanThreads::pool(), [scanner] { return scanner.scanInstalledApps(); });

        ScanRound run;
        run.ended = QTest::qWaitFor(
            [&] {
                return together.staleFiles.isFinished() && together.duplicates.isFinished() &&
                       together.systemData.isFinished() && staleFiles.isFinished() &&
                       duplicates.isFinished() && systemData.isFinished() && apps.isFinished();
            },
            hungAfterMs);
        if (!run.ended)
            return run;
        run.together = {together.staleFiles.result(), together.duplicates.result(),
                        together.systemData.result()};
        run.alone = {staleFiles.result(), duplicates.result(), systemData.result()};
        run.apps = apps.result();
        return run;
    }

    const int defaultScanThreads = ScanThreads::pool().maxThreadCount();
    const TemporaryUserHome home;
};

TEST_F(OneScanThreadTest, EveryScanEndsOnOneScanThreadWithWhatItFindsOnSeveral)
{
    const ScanRound several = scanWith(4);
    ASSERT_TRUE(several.ended);
    // Something for every rule, so equal findings say something.
    EXPECT_EQ(several.together.staleFiles.staleFiles.size(), 12);
    EXPECT_EQ(several.together.duplicates.size(), 3);
    EXPECT_EQ(several.together.systemData.size(), 12);
    EXPECT_EQ(several.apps.size(), 6);
    test::expectSameFindings(several.alone, several.together);

    const ScanRound one = scanWith(1);
    ASSERT_TRUE(one.ended);
    test::expectSameFindings(one.together, several.together);
    test::expectSameFindings(one.alone, several.alone);
    EXPECT_EQ(one.apps, several.apps);
}

} // namespace
} // namespace tovrel
