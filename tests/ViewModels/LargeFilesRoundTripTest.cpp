#include "ViewModels/LargeFilesViewModel.h"

#include "support/QtPrinting.h"
#include "support/SampleHomeBuilder.h"
#include "support/TemporaryUserHome.h"

#include <QCoroTask>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::SampleHomeBuilder;
using test::TemporaryUserHome;

// The live scanners and Trash over a temporary home that the environment names as the user's.
TEST(LargeFilesRoundTripTest, ASelectedOldFileGoesToTheTrashAndLeavesEveryList)
{
    const TemporaryUserHome home;
    const QString video = home.writeFile(QStringLiteral("Downloads/Old Trip.mov"), 2'000'000);
    const QDateTime longAgo = QDateTime::currentDateTime().addDays(-400);
    SampleHomeBuilder::setDates(video, longAgo, longAgo);
    home.writeFile(QStringLiteral("Documents/copy one.bin"), 1'500'000, 'd');
    home.writeFile(QStringLiteral("Downloads/copy two.bin"), 1'500'000, 'd');

    MovesInProgress moves;
    LargeFilesViewModel files(
        LargeFilesSeams::live(home.path()), home.path(), [] { return FullDiskAccessStatus::granted; }, moves);
    files.setMinSizeMB(1);
    files.setMinDuplicateSizeMB(1);
    QCoro::waitFor(files.scanAll());
    ASSERT_EQ(files.filteredStaleFiles().size(), 1);
    EXPECT_EQ(files.filteredStaleFiles().first().url, video);
    EXPECT_EQ(files.duplicateGroups().size(), 1);

    files.toggleStaleFileSelection(video);
    files.prepareTrashReview();
    const std::optional<FileTrashPlan> plan = files.takeTrashPlan();
    ASSERT_TRUE(plan.has_value());
    const std::optional<TrashOperationResult> result = QCoro::waitFor(files.moveReviewedItemsToTrash(*plan));

    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->failures.isEmpty());
    EXPECT_EQ(result->trashedURLs, QStringList{video});
    EXPECT_FALSE(QFileInfo::exists(video));
    EXPECT_TRUE(QFileInfo::exists(home.trashFolder() + QStringLiteral("/files/Old Trip.mov")));
    EXPECT_TRUE(files.staleFiles().isEmpty());
    EXPECT_EQ(files.filteredStaleFilesModel()->count(), 0);
    EXPECT_EQ(files.duplicateGroups().size(), 1);
    EXPECT_EQ(files.statusBannerIsError(), false);
}

} // namespace
} // namespace tovrel
