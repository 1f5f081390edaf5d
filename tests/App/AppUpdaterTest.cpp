#include "App/AppUpdater.h"

#include "support/FakeUpdateController.h"
#include "support/QueuedEvents.h"

#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace tovrel {
namespace {

using test::FakeUpdateController;

class AppUpdaterTest : public ::testing::Test
{
protected:
    std::unique_ptr<AppUpdater> makeUpdater(const QString &key, bool isUnitTestHost = false)
    {
        return std::make_unique<AppUpdater>(std::make_unique<FakeUpdateController>(record), key,
                                            isUnitTestHost);
    }

    std::shared_ptr<FakeUpdateController::Record> record = std::make_shared<FakeUpdateController::Record>();
};

TEST_F(AppUpdaterTest, OnlyAKeyConfiguresUpdatesAndOnlyAConfiguredUpdaterOutsideATestHostStartsOnce)
{
    struct Case
    {
        QString key;
        bool isUnitTestHost;
        bool isConfigured;
        int starts;
    };
    const Case cases[] = {
        {QString(), false, false, 0},
        {QStringLiteral(""), false, false, 0},
        {QStringLiteral("pfVmQ2kKg7w="), false, true, 1},
        {QStringLiteral("pfVmQ2kKg7w="), true, true, 0},
    };
    for (const Case &each : cases) {
        record = std::make_shared<FakeUpdateController::Record>();
        const auto updater = makeUpdater(each.key, each.isUnitTestHost);
        EXPECT_EQ(updater->isConfigured(), each.isConfigured) << each.key.isNull();
        updater->start();
        updater->start();
        EXPECT_EQ(record->starts, each.starts) << each.key.isNull() << each.isUnitTestHost;
        EXPECT_EQ(updater->hasStarted(), each.starts > 0);
    }
}

TEST_F(AppUpdaterTest, MirrorsTheCanCheckFlagFromConstructionOnAndFromOtherThreadsOnTheMainThread)
{
    record->canCheck = true;
    const auto updater = makeUpdater(QString());
    EXPECT_TRUE(updater->canCheckForUpdates());

    QSignalSpy changed(updater.get(), &AppUpdater::canCheckForUpdatesChanged);
    record->report(false);
    EXPECT_FALSE(updater->canCheckForUpdates());

    std::unique_ptr<QThread> framework(QThread::create([report = record->report] { report(true); }));
    framework->start();
    framework->wait();
    EXPECT_FALSE(updater->canCheckForUpdates());
    test::processQueuedEvents();
    EXPECT_TRUE(updater->canCheckForUpdates());
    EXPECT_EQ(changed.count(), 2);

    updater->checkForUpdates();
    EXPECT_EQ(record->checks, 1);
}

TEST_F(AppUpdaterTest, SettingAutomaticChecksWritesTheFrameworksSettingAndThenNotifies)
{
    const auto updater = makeUpdater(QStringLiteral("key"));
    QList<bool> readOnNotice;
    QObject::connect(updater.get(), &AppUpdater::automaticallyChecksChanged, updater.get(),
                     [&] { readOnNotice.append(updater->automaticallyChecks()); });
    updater->setAutomaticallyChecks(true);
    updater->setAutomaticallyChecks(true);
    updater->setAutomaticallyChecks(false);
    EXPECT_EQ(readOnNotice, (QList<bool>{true, true, false}));
    EXPECT_FALSE(record->automaticallyChecks);
}

} // namespace
} // namespace tovrel
