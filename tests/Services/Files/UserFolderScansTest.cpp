#include "Services/Files/UserFolderScans.h"

#include "support/QtPrinting.h"
#include "support/SampleHomeBuilder.h"
#include "support/UserFolderFindings.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace tovrel;
using tovrel::test::SampleHomeBuilder;

namespace {

const QDateTime now(QDate(2024, 6, 1), QTime(12, 0));

struct Settings
{
    QStringList customRoots;
    qint64 minStaleFileBytes = 4096;
    qint64 staleDaysThreshold = 30;
    qint64 minDuplicateBytes = 1;
    qint64 minInstallerBytes = 6000;
    qint64 minCacheFolderBytes = 1000;
};

using Results = tovrel::test::UserFolderFindings;

// A home made from a fixed seed: nested folders in the four user folders, files of many sizes and dates,
// copies among them, installers and archives, and what each scan leaves out (hidden files, a bundle, links).
// A custom root reaches Documents through a link, another lies inside Desktop, a third outside the home.
class UserFolderScansTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::mt19937 random(20240601);
        const auto below = [&random](int limit) { return int(random() % unsigned(limit)); };
        const QStringList roots{"Downloads", "Desktop", "Documents", "Movies"};
        const QStringList extensions{"txt", "dmg", "zip", "pkg", "jpg", "bin"};
        QStringList written;
        for (int n = 0; n < 240; ++n) {
            const QString relative = QStringLiteral("home/%1/project-%2/part-%3/file-%4.%5")
                                         .arg(roots[below(4)])
                                         .arg(below(6))
                                         .arg(below(3))
                                         .arg(n)
                                         .arg(extensions[below(extensions.size())]);
            QByteArray contents;
            if (!written.isEmpty() && below(5) == 0) {
                QFile source(written[below(int(written.size()))]);
                EXPECT_TRUE(source.open(QIODevice::ReadOnly));
                contents = source.readAll();
            } else {
                contents =
                    QByteArray(below(3) == 0 ? 8000 + below(9000) : below(6000), char('a' + below(26)));
                contents.append(QByteArray::number(n));
            }
            const QString path = builder.writeFile(relative, contents);
            const int daysAgo = below(2) == 0 ? 40 + below(300) : below(20);
            SampleHomeBuilder::setDates(path, now.addDays(-daysAgo), now.addDays(-daysAgo - below(5)));
            written.append(path);
        }
        for (const char *left : {"home/Documents/setup.dmg", "home/Documents/.hidden/old.dmg",
                                 "home/Downloads/.old.zip", "home/Desktop/Tool.app/Contents/payload.dmg"}) {
            const QString path = builder.writeFile(left, QByteArray(9000, 'h'));
            SampleHomeBuilder::setDates(path, now.addDays(-200), now.addDays(-200));
        }
        builder.makeSymlink("home/Movies/link.dmg", builder.homePath() + "/Downloads");
        builder.makeSymlink("home/Shortcut", builder.homePath() + "/Documents");
        builder.makeFolder("outside");
        const QString outside = builder.writeFile("outside/setup.pkg", QByteArray(12000, 'o'));
        SampleHomeBuilder::setDates(outside, now.addDays(-120), now.addDays(-120));
        builder.addLibraryItem("Library/Caches", "com.example.editor", 5000, true);
        settings.customRoots = {builder.homePath() + "/Shortcut", builder.homePath() + "/Desktop/project-1",
                                builder.rootPath() + "/outside"};
    }

    StaleFileScannerService staleFiles() const { return StaleFileScannerService(builder.homePath()); }
    DuplicateFileScannerService duplicates() const { return DuplicateFileScannerService(builder.homePath()); }
    SystemDataBreakdownService systemData() const
    {
        return SystemDataBreakdownService(builder.homePath(), std::nullopt, SpotlightMetadataStore::system(),
                                          [] { return now; });
    }

    Results alone(std::stop_token duplicatesStop = {}) const
    {
        return {staleFiles().scanStaleFiles(settings.customRoots, settings.minStaleFileBytes,
                                            settings.staleDaysThreshold, now),
                duplicates().scanDuplicates(settings.customRoots, settings.minDuplicateBytes, duplicatesStop),
                systemData().scanSystemDataCulprits(settings.customRoots, settings.minInstallerBytes,
                                                    settings.minCacheFolderBytes)};
    }

    Results together(std::stop_token duplicatesStop = {}) const
    {
        Results results;
        UserFolderScans(staleFiles(), duplicates(), systemData())
            .scan({.customRoots = settings.customRoots,
                   .minStaleFileBytes = settings.minStaleFileBytes,
                   .staleDaysThreshold = settings.staleDaysThreshold,
                   .referenceDate = now,
                   .staleFilesStop = {},
                   .minDuplicateBytes = settings.minDuplicateBytes,
                   .duplicatesStop = duplicatesStop,
                   .minInstallerBytes = settings.minInstallerBytes,
                   .minCacheFolderBytes = settings.minCacheFolderBytes,
                   .systemDataStop = {}},
                  {[&results](StaleScanResult found) { results.staleFiles = std::move(found); },
                   [&results](QList<DuplicateFileGroup> found) { results.duplicates = std::move(found); },
                   [&results](QList<SystemDataItem> found) { results.systemData = std::move(found); }});
        return results;
    }

    SampleHomeBuilder builder;
    Settings settings;
};

TEST_F(UserFolderScansTest, OneWalkGivesEachScanWhatItFindsAlone)
{
    const Results alone = this->alone();
    // The home holds something for every rule, so equal results say something.
    EXPECT_GT(alone.staleFiles.staleFiles.size(), 10);
    EXPECT_GT(alone.duplicates.size(), 5);
    const qsizetype installers =
        std::count_if(alone.systemData.cbegin(), alone.systemData.cend(), [](const SystemDataItem &item) {
            return item.category == SystemDataCategory::oldInstallers;
        });
    EXPECT_GT(installers, 5);
    tovrel::test::expectSameFindings(together(), alone);
}

TEST_F(UserFolderScansTest, AScanStoppedBeforeTheWalkFindsNothingAndTheOthersGoOn)
{
    std::stop_source stopped;
    stopped.request_stop();

    const Results alone = this->alone(stopped.get_token());
    EXPECT_TRUE(alone.duplicates.isEmpty());
    tovrel::test::expectSameFindings(together(stopped.get_token()), alone);
}

TEST_F(UserFolderScansTest, WithEveryScanStoppedTheWalkEndsAtOnceAndEachScanStillAnswers)
{
    std::stop_source stopped;
    stopped.request_stop();
    Results results;
    bool staleFilesHeard = false;
    bool duplicatesHeard = false;
    bool systemDataHeard = false;
    UserFolderScans(staleFiles(), duplicates(), systemData())
        .scan({.customRoots = settings.customRoots,
               .minStaleFileBytes = settings.minStaleFileBytes,
               .staleDaysThreshold = settings.staleDaysThreshold,
               .referenceDate = now,
               .staleFilesStop = stopped.get_token(),
               .minDuplicateBytes = settings.minDuplicateBytes,
               .duplicatesStop = stopped.get_token(),
               .minInstallerBytes = settings.minInstallerBytes,
               .minCacheFolderBytes = settings.minCacheFolderBytes,
               .systemDataStop = stopped.get_token()},
              {[&](StaleScanResult found) {
                   staleFilesHeard = true;
                   results.staleFiles = std::move(found);
               },
               [&](QList<DuplicateFileGroup>) { duplicatesHeard = true; },
               [&](QList<SystemDataItem> found) {
                   systemDataHeard = true;
                   results.systemData = std::move(found);
               }});

    EXPECT_TRUE(staleFilesHeard && duplicatesHeard && systemDataHeard);
    EXPECT_EQ(results.staleFiles.scannedFileCount, 0);
    EXPECT_TRUE(results.staleFiles.staleFiles.isEmpty());
    EXPECT_TRUE(results.systemData.isEmpty());
}

} // namespace
