/*
 * Runs one uninstall from scan to Trash with real services on real files. The steps build on each
 * other: the scan yields the identifier, the tick needs it, the preview turns ticks into plans,
 * and the execution moves what was planned. Afterwards both the disk and the view model must have
 * let go of the application and its leftovers.
 */
#include "ViewModels/UnusedAppsViewModel.h"

#include "Platform/MachOArchitectureReader.h"
#include "support/QtPrinting.h"
#include "support/SampleHomeBuilder.h"
#include "support/TemporaryUserHome.h"

#include <QCoroTask>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::SampleHomeBuilder;

// The real scanner, leftover matcher and trash service over a sample home, moving into the Trash of a
// temporary user home.
TEST(UnusedAppsRoundTripTest, AnApplicationWithTwoLeftoversGoesToTheTrashAndLeavesEveryList)
{
    // Has to live to the end of the test, because its Trash receives the files and is read last.
    const test::TemporaryUserHome userHome;
    const SampleHomeBuilder sample;
    const QString bundle = sample.addApplication(
        sample.userApplicationsPath(),
        {.fileName = QStringLiteral("Editor.app"),
         .info = SampleHomeBuilder::info(QStringLiteral("com.example.editor"), QStringLiteral("Editor"),
                                         QStringLiteral("2.1"), QStringLiteral("Editor")),
         .architectures = {MachOArchitectureReader::cpuTypeArm64},
         .resourceBytes = 300'000});
    // Both leftovers carry the bundle identifier in their names, which ties them to the
    // application.
    const QString cache = sample.addLibraryItem(QStringLiteral("Library/Caches"),
                                                QStringLiteral("com.example.editor"), 7000, true);
    const QString preferences = sample.addLibraryItem(QStringLiteral("Library/Preferences"),
                                                      QStringLiteral("com.example.editor.plist"), 600);

    MovesInProgress moves;
    UnusedAppsViewModel model(
        UnusedAppsSeams::live(PathSafetyGuard(sample.homePath(), sample.applicationsDirectories())), moves);
    QCoro::waitFor(model.scanApps(true));
    ASSERT_EQ(model.apps().size(), 1);
    const QString id = model.apps().first().id;
    EXPECT_EQ(id, bundle);
    EXPECT_EQ(model.selectedAppID(), id);
    // The finished scan has selected the application, but the leftover search it started runs on
    // its own and must be awaited separately.
    ASSERT_TRUE(QTest::qWaitFor([&model] { return !model.isScanningLeftovers(); }));
    EXPECT_EQ(model.leftovers().size(), 2);

    model.toggleBulkSelection(id);
    QCoro::waitFor(model.prepareBulkUninstallPreview());
    // One line for the bundle and one for each of the two leftovers.
    ASSERT_EQ(model.bulkPlannedPreview().size(), 3);
    const std::optional<TrashOperationResult> result = QCoro::waitFor(model.executeBulkUninstall({}));
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->failures.isEmpty());
    // The bundle moves first, followed by its leftovers in the order they were planned.
    EXPECT_EQ(result->trashedURLs, (QStringList{bundle, cache, preferences}));

    // The Trash keeps moved items in its "files" folder, here under their old names since none of
    // them clash.
    const QDir trashed(userHome.trashFolder() + QStringLiteral("/files"));
    for (const QString &path : {bundle, cache, preferences}) {
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
        EXPECT_TRUE(trashed.exists(QFileInfo(path).fileName())) << path.toStdString();
    }
    EXPECT_TRUE(model.apps().isEmpty());
    EXPECT_TRUE(model.bulkSelectedAppIDs().isEmpty());
    EXPECT_FALSE(model.selectedAppID());
    EXPECT_TRUE(model.leftoverCache().isEmpty());
    EXPECT_FALSE(model.statusBannerIsError());
}

} // namespace
} // namespace tovrel
