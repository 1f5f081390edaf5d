#pragma once

#include "Models/DuplicateFileGroup.h"
#include "Models/FullDiskAccessStatus.h"
#include "Models/StaleFileItem.h"
#include "Models/StaleScanResult.h"
#include "Models/SystemDataItem.h"
#include "Models/TrashOperationResult.h"
#include "Models/UnusedAge.h"
#include "Services/Safety/PathSafetyGuard.h"
#include "ViewModels/AccessProbe.h"
#include "ViewModels/Clock.h"
#include "ViewModels/FileTrashPlan.h"
#include "ViewModels/Gadgets/DuplicateFileCopyGadget.h"
#include "ViewModels/Gadgets/StaleFileGadget.h"
#include "ViewModels/Gadgets/SystemDataCategoryGadget.h"
#include "ViewModels/Gadgets/SystemDataItemGadget.h"
#include "ViewModels/KeyedListModel.h"
#include "ViewModels/LargeFilesSeams.h"
#include "ViewModels/LargeFilesTab.h"
#include "ViewModels/MovesInProgress.h"
#include "ViewModels/StaleFileLists.h"
#include "ViewModels/StaleFileSortOption.h"
#include "ViewModels/StaleFileTypeFilter.h"
#include "ViewModels/SystemDataSortOption.h"

#include <QCoroTask>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>
#include <stop_token>
#include <utility>

namespace tovrel {

// Behind the Files and Junk sections: the old-file, duplicate and System Data scans (a new scan of a kind
// replaces the running one; a scan that overlapped a removal scans again), the lists the screens show,
// the selection, the reviewed removal plan and its move to the Trash, and the folders the user adds.
// Lives on the main thread for the whole run.
class LargeFilesViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        QString selectedTab READ selectedTabForQml WRITE setSelectedTabForQml NOTIFY selectedTabChanged)
    Q_PROPERTY(QStringList selectedTabOptions READ selectedTabOptions CONSTANT)
    Q_PROPERTY(
        QString fullDiskAccessStatus READ fullDiskAccessStatusForQml NOTIFY fullDiskAccessStatusChanged)
    Q_PROPERTY(qint64 minSizeMB READ minSizeMB WRITE setMinSizeMB NOTIFY minSizeMBChanged)
    Q_PROPERTY(int age READ ageForQml WRITE setAgeForQml NOTIFY ageChanged)
    Q_PROPERTY(QStringList customFolders READ customFolders NOTIFY customFoldersChanged)
    Q_PROPERTY(QVariant customFolderError READ customFolderErrorForQml NOTIFY customFolderErrorChanged)
    Q_PROPERTY(QVariantList staleFiles READ staleFilesForQml NOTIFY staleFilesChanged)
    Q_PROPERTY(qint64 scannedFileCount READ scannedFileCount NOTIFY staleScanCountsChanged)
    Q_PROPERTY(qint64 permissionSkippedCount READ permissionSkippedCount NOTIFY staleScanCountsChanged)
    Q_PROPERTY(double lastScanDuration READ lastScanDuration NOTIFY staleScanCountsChanged)
    Q_PROPERTY(bool isScanningStale READ isScanningStale NOTIFY isScanningStaleChanged)
    Q_PROPERTY(bool hasCompletedStaleScan READ hasCompletedStaleScan NOTIFY hasCompletedStaleScanChanged)
    Q_PROPERTY(
        QString staleSearchText READ staleSearchText WRITE setStaleSearchText NOTIFY staleSearchTextChanged)
    Q_PROPERTY(QString staleSortOrder READ staleSortOrderForQml WRITE setStaleSortOrderForQml NOTIFY
                   staleSortOrderChanged)
    Q_PROPERTY(QStringList staleSortOrderOptions READ staleSortOrderOptions CONSTANT)
    Q_PROPERTY(bool staleSortAscending READ staleSortAscending WRITE setStaleSortAscending NOTIFY
                   staleSortAscendingChanged)
    Q_PROPERTY(QString staleTypeFilter READ staleTypeFilterForQml WRITE setStaleTypeFilterForQml NOTIFY
                   staleTypeFilterChanged)
    Q_PROPERTY(QStringList staleTypeFilterOptions READ staleTypeFilterOptions CONSTANT)
    Q_PROPERTY(QVariantList duplicateGroups READ duplicateGroupsForQml NOTIFY duplicateGroupsChanged)
    Q_PROPERTY(qint64 minDuplicateSizeMB READ minDuplicateSizeMB WRITE setMinDuplicateSizeMB NOTIFY
                   minDuplicateSizeMBChanged)
    Q_PROPERTY(bool isScanningDuplicates READ isScanningDuplicates NOTIFY isScanningDuplicatesChanged)
    Q_PROPERTY(tovrel::KeyedListModelBase *systemDataItems READ systemDataItemsModel CONSTANT)
    Q_PROPERTY(bool isScanningSystemData READ isScanningSystemData NOTIFY isScanningSystemDataChanged)
    Q_PROPERTY(bool hasCompletedSystemDataScan READ hasCompletedSystemDataScan NOTIFY
                   hasCompletedSystemDataScanChanged)
    Q_PROPERTY(QVariant trashPlan READ trashPlanForQml NOTIFY trashPlanChanged)
    Q_PROPERTY(bool isMovingToTrash READ isMovingToTrash NOTIFY isMovingToTrashChanged)
    Q_PROPERTY(QVariant statusBannerMessage READ statusBannerMessageForQml NOTIFY statusBannerChanged)
    Q_PROPERTY(bool statusBannerIsError READ statusBannerIsError NOTIFY statusBannerChanged)
    Q_PROPERTY(tovrel::KeyedListModelBase *filteredStaleFiles READ filteredStaleFilesModel CONSTANT)
    Q_PROPERTY(qint64 filteredStaleTotalBytes READ filteredStaleTotalBytes NOTIFY filteredStaleFilesChanged)
    Q_PROPERTY(
        bool areAllFilteredStaleSelected READ areAllFilteredStaleSelected NOTIFY filteredStaleFilesChanged)
    Q_PROPERTY(tovrel::KeyedListModelBase *extraCopies READ extraCopiesModel CONSTANT)
    Q_PROPERTY(QVariantList junkItems READ junkItemsForQml NOTIFY systemDataItemsChanged)
    Q_PROPERTY(tovrel::KeyedListModelBase *systemDataCategories READ systemDataCategoriesModel CONSTANT)
    Q_PROPERTY(qint64 selectedItemsCount READ selectedItemsCount NOTIFY selectionTotalsChanged)
    Q_PROPERTY(qint64 selectedItemsBytes READ selectedItemsBytes NOTIFY selectionTotalsChanged)

public:
    // Starts nothing. Added folders are judged against the given home folder (itself and its library are
    // refused); the seams scan and move.
    LargeFilesViewModel(LargeFilesSeams seams, const QString &homeDirectory, AccessProbe checkFullDiskAccess,
                        MovesInProgress &moves, Clock clock = systemClock(), QObject *parent = nullptr);
    ~LargeFilesViewModel() override;

    // Stops every running scan, for quitting: from then on no scan starts or publishes. A move goes on.
    void stopAll();

    // Scans (each awaits its own scan only).

    void refreshFullDiskAccessStatus();
    // The access status, then the three scans together over one walk of the user folders; returns when all
    // three have returned.
    QCoro::Task<> scanAll();
    // Each replaces the running scan of its kind and returns when the new one ends: published, given up
    // because a newer one replaced it, or published after scanning again across a removal.
    QCoro::Task<> scanStaleFiles();
    QCoro::Task<> scanDuplicates();
    QCoro::Task<> scanSystemData();
    // The same for QML, which does not wait.
    Q_INVOKABLE void startScanAll();
    Q_INVOKABLE void startScanStaleFiles();
    Q_INVOKABLE void startScanSystemData();

    // Lists and totals.

    // The old files unused at least that long, in the scanner's order (none for neverOpened).
    QList<StaleFileItem> staleFiles(UnusedAge age) const;
    Q_INVOKABLE QVariantList staleFilesFor(int age) const;
    // The old files as shown: age, type, search and order applied.
    QList<StaleFileItem> filteredStaleFiles() const;
    // The same as last published, with their days unused, without filtering again.
    const QList<StaleFileGadget> &filteredStaleFileRows() const { return m_filteredStaleFilesModel.rows(); }
    qint64 filteredStaleTotalBytes() const;
    bool areAllFilteredStaleSelected() const;
    // Every copy but the suggested originals, group after group.
    QList<DuplicateFileCopy> extraCopies() const;
    // The same as last published, each with its group's id.
    const QList<DuplicateFileCopyGadget> &extraCopyRows() const { return m_extraCopiesModel.rows(); }
    QList<DuplicateFileCopy> selectedDuplicateCopies() const;
    // The System Data items other than device backups: what counts as junk.
    QList<SystemDataItem> junkItems() const;
    // The System Data items selected after every scan: neither old installers nor device backups.
    QList<SystemDataItem> safeSystemJunkItems() const;
    qint64 systemDataTotalBytes(SystemDataCategory category) const;
    Q_INVOKABLE qint64 systemDataTotalBytes(const QString &category) const;
    // The five categories in order, with their totals, for the Junk screen's switches.
    QList<SystemDataCategorySummary> systemDataCategories() const
    {
        return m_systemDataCategoriesModel.records();
    }
    bool areAllSelectedInCategory(SystemDataCategory category) const;
    Q_INVOKABLE bool areAllSelectedInCategory(const QString &category) const;
    // The selected items of the current tab (old files: among the shown ones) and their bytes.
    qint64 selectedItemsCount() const;
    qint64 selectedItemsBytes() const;

    // Selection.

    Q_INVOKABLE void toggleStaleFileSelection(const QString &location);
    // Selects every shown old file, or deselects them when all were selected; hidden ones keep theirs.
    Q_INVOKABLE void toggleSelectAllFilteredStaleFiles();
    Q_INVOKABLE void toggleDuplicateCopySelection(const QString &groupID, const QString &copyID);
    // Every extra copy takes the value; every suggested original is deselected.
    Q_INVOKABLE void setExtraCopiesSelected(bool selected);
    void selectAllSafeSystemJunk();
    void toggleSelectAllInCategory(SystemDataCategory category);
    Q_INVOKABLE void toggleSelectAllInCategory(const QString &category);

    // Removal.

    // The confirmation lines of the current tab's selection, largest first.
    QList<PlannedTrashPreviewItem> buildPlannedTrashOperations() const;
    // Publishes a new plan of the current tab's selection; with nothing selected or while a move runs, the
    // previous plan stays.
    Q_INVOKABLE void prepareTrashReview();
    const std::optional<FileTrashPlan> &trashPlan() const { return m_trashPlan; }
    // The plan, leaving none: the workspace takes it to show it.
    std::optional<FileTrashPlan> takeTrashPlan();
    // Moves the plan's items to the Trash on the thread pool, holding a move token meanwhile, then drops
    // what moved from every list and sets the status text. None while another move runs.
    QCoro::Task<std::optional<TrashOperationResult>> moveReviewedItemsToTrash(FileTrashPlan plan);
    // The same for QML: a FileTrashPlanGadget without the lines whose path the user unticked; the result
    // is dropped.
    Q_INVOKABLE void startMoveReviewedItemsToTrash(const QVariant &plan, const QStringList &excludedPaths);
    // Drops the moved items, and everything inside them, from the three lists, and makes every scan that
    // runs meanwhile scan again. An empty list changes nothing.
    Q_INVOKABLE void reconcileTrashedURLs(const QStringList &locations);
    // For locations put back from the Trash, by whichever section moved them: scans again each list that
    // lost an item to their removal, so its figures count them again; returns when those scans end.
    QCoro::Task<> scanListsThatLost(const QStringList &locations);

    // Folders.

    // What the folder chooser chose: a local folder is judged by the safety rules and added once (by its
    // standardized path), followed by a new scan of everything. Anything else changes nothing.
    Q_INVOKABLE void addCustomFolder(const QUrl &folder);
    // Removes the listed folder (the very text) and scans everything again, also when it was not listed.
    Q_INVOKABLE void removeCustomFolder(const QString &folder);

    // Published state.

    LargeFilesTab selectedTab() const { return m_selectedTab; }
    void setSelectedTab(LargeFilesTab tab);
    QString selectedTabForQml() const { return rawValue(m_selectedTab); }
    void setSelectedTabForQml(const QString &tab);
    static QStringList selectedTabOptions();

    FullDiskAccessStatus fullDiskAccessStatus() const { return m_fullDiskAccessStatus; }
    // Written by the application state whenever it learns the status.
    void setFullDiskAccessStatus(FullDiskAccessStatus status);
    QString fullDiskAccessStatusForQml() const { return caseName(m_fullDiskAccessStatus); }

    qint64 minSizeMB() const { return m_minSizeMB; }
    void setMinSizeMB(qint64 megabytes);
    UnusedAge age() const { return m_staleQuery.age; }
    void setAge(UnusedAge age);
    int ageForQml() const { return rawValue(m_staleQuery.age); }
    void setAgeForQml(int age);
    const QStringList &customFolders() const { return m_customFolders; }
    const std::optional<QString> &customFolderError() const { return m_customFolderError; }
    QVariant customFolderErrorForQml() const;

    const QList<StaleFileItem> &staleFiles() const { return m_staleFiles; }
    QVariantList staleFilesForQml() const;
    qint64 scannedFileCount() const { return m_scannedFileCount; }
    qint64 permissionSkippedCount() const { return m_permissionSkippedCount; }
    double lastScanDuration() const { return m_lastScanDuration; }
    bool isScanningStale() const { return m_isScanningStale; }
    bool hasCompletedStaleScan() const { return m_hasCompletedStaleScan; }
    QString staleSearchText() const { return m_staleQuery.searchText; }
    void setStaleSearchText(const QString &text);
    StaleFileSortOption staleSortOrder() const { return m_staleQuery.sortOrder; }
    void setStaleSortOrder(StaleFileSortOption order);
    QString staleSortOrderForQml() const { return rawValue(m_staleQuery.sortOrder); }
    void setStaleSortOrderForQml(const QString &order);
    static QStringList staleSortOrderOptions();
    bool staleSortAscending() const { return m_staleQuery.sortAscending; }
    void setStaleSortAscending(bool ascending);
    // Both at once, with one rebuild of the list: a new order of thousands is costly enough once.
    void setStaleSort(StaleFileSortOption order, bool ascending);
    StaleFileTypeFilter staleTypeFilter() const { return m_staleQuery.typeFilter; }
    void setStaleTypeFilter(StaleFileTypeFilter filter);
    QString staleTypeFilterForQml() const { return rawValue(m_staleQuery.typeFilter); }
    void setStaleTypeFilterForQml(const QString &filter);
    static QStringList staleTypeFilterOptions();

    const QList<DuplicateFileGroup> &duplicateGroups() const { return m_duplicateGroups; }
    QVariantList duplicateGroupsForQml() const;
    qint64 minDuplicateSizeMB() const { return m_minDuplicateSizeMB; }
    void setMinDuplicateSizeMB(qint64 megabytes);
    bool isScanningDuplicates() const { return m_isScanningDuplicates; }

    const QList<SystemDataItem> &systemDataItems() const { return m_systemDataItems; }
    bool isScanningSystemData() const { return m_isScanningSystemData; }
    bool hasCompletedSystemDataScan() const { return m_hasCompletedSystemDataScan; }

    QVariant trashPlanForQml() const;
    bool isMovingToTrash() const { return m_isMovingToTrash; }
    const std::optional<QString> &statusBannerMessage() const { return m_statusBannerMessage; }
    QVariant statusBannerMessageForQml() const;
    bool statusBannerIsError() const { return m_statusBannerIsError; }

    QVariantList junkItemsForQml() const;
    KeyedListModelBase *filteredStaleFilesModel() { return &m_filteredStaleFilesModel; }
    KeyedListModelBase *extraCopiesModel() { return &m_extraCopiesModel; }
    KeyedListModelBase *systemDataItemsModel() { return &m_systemDataItemsModel; }
    KeyedListModelBase *systemDataCategoriesModel() { return &m_systemDataCategoriesModel; }

signals:
    void selectedTabChanged();
    void fullDiskAccessStatusChanged();
    void minSizeMBChanged();
    void ageChanged();
    void customFoldersChanged();
    void customFolderErrorChanged();
    void staleFilesChanged();
    void staleScanCountsChanged();
    void isScanningStaleChanged();
    void hasCompletedStaleScanChanged();
    void staleSearchTextChanged();
    void staleSortOrderChanged();
    void staleSortAscendingChanged();
    void staleTypeFilterChanged();
    void duplicateGroupsChanged();
    void minDuplicateSizeMBChanged();
    void isScanningDuplicatesChanged();
    void systemDataItemsChanged();
    void isScanningSystemDataChanged();
    void hasCompletedSystemDataScanChanged();
    void trashPlanChanged();
    void isMovingToTrashChanged();
    // A move of this view model took these locations to the Trash.
    void itemsMovedToTrash(const QStringList &locations);
    void statusBannerChanged();
    // The shown old files, their total or whether all are selected may differ.
    void filteredStaleFilesChanged();
    // selectedItemsCount and selectedItemsBytes may differ.
    void selectionTotalsChanged();

private:
    // Runs the kind's scanner until a result arrives that no reconciled removal overlapped; none once
    // the task is stopped.
    // The first attempt may be one already started.
    template <typename Result>
    QCoro::Task<std::optional<Result>> scanAcrossRemovals(std::stop_token stop,
                                                          std::function<QFuture<Result>()> scan,
                                                          std::optional<QFuture<Result>> started);
    // Each kind's scan under the token of its start, first awaiting the one already started, if any.
    QCoro::Task<> scanStaleFiles(std::stop_token stop, std::optional<QFuture<StaleScanResult>> started);
    QCoro::Task<> scanDuplicates(std::stop_token stop,
                                 std::optional<QFuture<QList<DuplicateFileGroup>>> started);
    QCoro::Task<> scanSystemData(std::stop_token stop, std::optional<QFuture<QList<SystemDataItem>>> started);
    // Sets a published field and notifies, when the value differs; whether it did.
    template <typename Value>
    bool assign(Value &field, const Value &value, void (LargeFilesViewModel::*changed)())
    {
        if (field == value) {
            return false;
        }
        field = value;
        emit(this->*changed)();
        return true;
    }
    // Stops the kind's running scan and gives the token of the one that starts now.
    std::stop_token restart(std::stop_source &scan);

    void publishStaleScan(StaleScanResult result);
    void setStaleFiles(QList<StaleFileItem> files);
    void setDuplicateGroups(QList<DuplicateFileGroup> groups);
    void setSystemDataItems(QList<SystemDataItem> items);
    void rebuildFilteredStaleFiles();
    void setIsScanningStale(bool isScanning);
    void setIsScanningDuplicates(bool isScanning);
    void setIsScanningSystemData(bool isScanning);
    void setCustomFolderError(const std::optional<QString> &error);
    void setTrashPlan(const std::optional<FileTrashPlan> &plan);
    void setIsMovingToTrash(bool isMoving);
    void setStatusBanner(const QString &message, bool isError);
    QList<SystemDataItem> selectedSystemDataItems() const;
    // How many items of the current tab are selected, and their bytes.
    std::pair<qint64, qint64> selectedTotals() const;
    // Old files as QML values, with their days unused up to now.
    QVariantList staleFileValues(const QList<StaleFileItem> &files) const;
    // Every extra copy takes the value; every suggested original is deselected.
    static QList<DuplicateFileGroup> withExtraCopiesSelected(QList<DuplicateFileGroup> groups, bool selected);
    // Exactly the items other than old installers and device backups selected.
    static QList<SystemDataItem> withSafeJunkSelected(QList<SystemDataItem> items);

    LargeFilesSeams m_seams;
    PathSafetyGuard m_folderGuard;
    AccessProbe m_checkFullDiskAccess;
    MovesInProgress &m_moves;
    Clock m_clock;

    LargeFilesTab m_selectedTab = LargeFilesTab::staleFiles;
    FullDiskAccessStatus m_fullDiskAccessStatus = FullDiskAccessStatus::unknown;
    qint64 m_minSizeMB = 100;
    QStringList m_customFolders;
    std::optional<QString> m_customFolderError;
    QList<StaleFileItem> m_staleFiles;
    qint64 m_scannedFileCount = 0;
    qint64 m_permissionSkippedCount = 0;
    double m_lastScanDuration = 0.0;
    bool m_isScanningStale = false;
    bool m_hasCompletedStaleScan = false;
    StaleFileLists::StaleFileQuery m_staleQuery; // age, type, search and order of the old-files list
    QList<DuplicateFileGroup> m_duplicateGroups;
    qint64 m_minDuplicateSizeMB = 10;
    bool m_isScanningDuplicates = false;
    QList<SystemDataItem> m_systemDataItems;
    bool m_isScanningSystemData = false;
    bool m_hasCompletedSystemDataScan = false;
    std::optional<FileTrashPlan> m_trashPlan;
    bool m_isMovingToTrash = false;
    std::optional<QString> m_statusBannerMessage;
    bool m_statusBannerIsError = false;
    // Kept for a search, a filter and an order of the duplicate and System Data lists; nothing reads them.
    QString m_duplicateSearchText;
    std::optional<SystemDataCategory> m_selectedSystemDataCategoryFilter;
    SystemDataSortOption m_systemDataSort = SystemDataSortOption::size;

    KeyedListModel<StaleFileGadget, QString> m_filteredStaleFilesModel;
    KeyedListModel<DuplicateFileCopyGadget, QString> m_extraCopiesModel;
    KeyedListModel<SystemDataItemGadget, QString> m_systemDataItemsModel;
    KeyedListModel<SystemDataCategoryGadget, QString> m_systemDataCategoriesModel;

    qint64 m_removalRevision = 0; // raised by every reconciled removal
    // The lists each moved location (standardized) took items from, until it is put back.
    struct ListsTaken
    {
        bool staleFiles = false;
        bool duplicates = false;
        bool systemData = false;

        bool any() const { return staleFiles || duplicates || systemData; }
        ListsTaken &operator|=(const ListsTaken &other)
        {
            staleFiles |= other.staleFiles;
            duplicates |= other.duplicates;
            systemData |= other.systemData;
            return *this;
        }
    };
    QHash<QString, ListsTaken> m_listsTaken;
    std::stop_source m_staleScan;
    std::stop_source m_duplicateScan;
    std::stop_source m_systemDataScan;
    std::stop_source m_lifetime; // every scan, at stopAll()
};

} // namespace tovrel
