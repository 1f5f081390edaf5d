#pragma once

#include "ViewModels/LargeFilesViewModel.h"
#include "support/FakeLargeFilesServices.h"
#include "support/FileFindingRecords.h"
#include "support/TemporaryHome.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace tovrel::test {

// A large-files view model over fake services (answering at once unless held), with a temporary home
// for the folder rules, a fixed clock and an access probe that answers `access`.
class LargeFilesFixture : public ::testing::Test, protected FakeLargeFilesServices
{
protected:
    QDateTime daysAgo(qint64 days) const { return now.addDays(-days); }

    // Each scan of its kind, answered at once with the records.
    void publishStaleFiles(const QList<StaleFileItem> &files);
    void publishDuplicates(const QList<DuplicateFileGroup> &groups);
    void publishSystemData(const QList<SystemDataItem> &items);

    TemporaryHome home;
    MovesInProgress movesInProgress;
    QDateTime now = QDateTime(QDate(2024, 6, 1), QTime(12, 0));
    FullDiskAccessStatus access = FullDiskAccessStatus::granted;
    LargeFilesViewModel model{seams(), home.path(), [this] { return access; }, movesInProgress,
                              [this] { return now; }};
};

} // namespace tovrel::test
