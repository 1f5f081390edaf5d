#pragma once

#include "App/AppState.h"
#include "support/FakeDiagnosticsServices.h"
#include "support/FakeLargeFilesServices.h"
#include "support/FakeSeam.h"
#include "support/FakeSystemMetrics.h"
#include "support/ManualPause.h"
#include "support/TemporaryHome.h"

#include <QDateTime>
#include <QHash>

#include <memory>

namespace tovrel::test {

// An application state over fake services that answer at once unless held, with manual pauses, a fixed
// clock, an access probe that answers `access` and preferences in memory. makeState() builds it, so the
// caller first sets what the state reads when it is made.
struct FakeAppState
{
    void makeState();

    // The system part's three pieces end: the fast refresh's primer pause, the application scans held
    // (answered with `apps`); then queued work runs.
    void finishSystemPart(const QList<InstalledAppItem> &apps = {});
    // The folder part's held scans end with these findings, and later ones answer them at once.
    void finishFolderPart(const QList<StaleFileItem> &oldFiles = {},
                          const QList<DuplicateFileGroup> &groups = {},
                          const QList<SystemDataItem> &systemData = {});

    // System Data found as a scan publishes it (selected but old installers and backups), on its tab.
    void publishJunk(const QList<SystemDataItem> &items);
    // Old files found and every one selected, on the old-files tab.
    void publishOldFiles(const QList<StaleFileItem> &files);
    // Applications found and ticked for removal; each one's leftovers are `leftoversOfEach`.
    void publishApps(const QList<InstalledAppItem> &found, const QList<LeftoverItem> &leftoversOfEach = {});

    qsizetype appScans() const { return appScan.calls(); }
    qsizetype folderScans() const { return files.staleFiles.calls(); }

    QDateTime daysAgo(qint64 days) const { return now.addDays(-days); }

    // Whether the window's first frame counts as drawn once the state is made, as it does for most tests.
    bool hasDrawnFirstFrame = true;

    TemporaryHome home;
    QDateTime now = QDateTime(QDate(2024, 6, 1), QTime(12, 0));
    FullDiskAccessStatus access = FullDiskAccessStatus::granted;
    std::shared_ptr<QHash<QString, bool>> stored = std::make_shared<QHash<QString, bool>>();
    qsizetype accessChecks = 0;

    FakeSystemMetrics overviewMetrics;
    FakeSeam<QList<InstalledAppItem>, std::stop_token> appScan;
    FakeSeam<QList<LeftoverItem>, InstalledAppItem, std::stop_token> leftovers;
    FakeSeam<TrashOperationResult, QList<AppRemovalPlan>, QSet<QString>> appRemoval;
    FakeLargeFilesServices files;
    FakeSeam<PutBackResult, QList<TrashedItem>> putBack;
    FakeDiagnosticsServices diagnostics;
    ManualPause pause;

    std::unique_ptr<AppState> state;
};

} // namespace tovrel::test
