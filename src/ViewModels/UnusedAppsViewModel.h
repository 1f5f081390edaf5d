#pragma once

#include "Models/InstalledAppItem.h"
#include "Models/LeftoverItem.h"
#include "Models/TrashOperationResult.h"
#include "Models/UnusedAge.h"
#include "Services/Safety/AppRemovalPlan.h"
#include "ViewModels/AppListQuery.h"
#include "ViewModels/Clock.h"
#include "ViewModels/Gadgets/InstalledAppGadget.h"
#include "ViewModels/KeyedListModel.h"
#include "ViewModels/LatestStartedWins.h"
#include "ViewModels/MovesInProgress.h"
#include "ViewModels/PlannedTrashPreviewItem.h"
#include "ViewModels/UnusedAppsSeams.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <QVariantList>

#include <optional>
#include <stop_token>

namespace tovrel {

// Behind the Apps section: the application scan, the list narrowed by search, age and filter and put
// in order, one selected application followed with its leftovers (cached per application), the
// applications ticked for removal with their byte total, and their removal: plans with the
// confirmation lines, then the move to the Trash with its result text. Lives on the main thread for
// the whole run.
//
// An application is identified by the location text the scanner wrote (its id, equal to its url):
// selections, the leftover cache, plans, excluded paths and moved locations all carry that text as is.
class UnusedAppsViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(tovrel::KeyedListModelBase *apps READ appsModel CONSTANT)
    Q_PROPERTY(bool isScanningApps READ isScanningApps NOTIFY isScanningAppsChanged)
    Q_PROPERTY(bool hasCompletedAppScan READ hasCompletedAppScan NOTIFY hasCompletedAppScanChanged)
    Q_PROPERTY(QString filter READ filterForQml WRITE setFilterForQml NOTIFY filterChanged)
    Q_PROPERTY(QStringList filterOptions READ filterOptions CONSTANT)
    Q_PROPERTY(QString sortOrder READ sortOrderForQml WRITE setSortOrderForQml NOTIFY sortOrderChanged)
    Q_PROPERTY(QStringList sortOrderOptions READ sortOrderOptions CONSTANT)
    Q_PROPERTY(bool sortAscending READ sortAscending WRITE setSortAscending NOTIFY sortAscendingChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(QVariant age READ ageForQml WRITE setAgeForQml NOTIFY ageChanged)
    Q_PROPERTY(tovrel::KeyedListModelBase *filteredApps READ filteredAppsModel CONSTANT)
    Q_PROPERTY(tovrel::KeyedListModelBase *selectableFilteredApps READ selectableFilteredAppsModel CONSTANT)
    Q_PROPERTY(QStringList bulkSelectedAppIDs READ bulkSelectedAppIDsForQml NOTIFY bulkSelectedAppIDsChanged)
    Q_PROPERTY(qint64 bulkSelectedBytes READ bulkSelectedBytes NOTIFY bulkSelectionChanged)
    Q_PROPERTY(
        bool areAllFilteredSelectedForBulk READ areAllFilteredSelectedForBulk NOTIFY bulkSelectionChanged)
    Q_PROPERTY(
        bool isPreparingBulkUninstall READ isPreparingBulkUninstall NOTIFY isPreparingBulkUninstallChanged)
    Q_PROPERTY(bool showingBulkUninstallSheet READ showingBulkUninstallSheet WRITE
                   setShowingBulkUninstallSheet NOTIFY showingBulkUninstallSheetChanged)
    Q_PROPERTY(tovrel::KeyedListModelBase *bulkPlannedPreview READ bulkPlannedPreviewModel CONSTANT)
    Q_PROPERTY(QVariant selectedAppID READ selectedAppIDForQml NOTIFY selectedAppIDChanged)
    Q_PROPERTY(QVariantList leftovers READ leftoversForQml NOTIFY leftoversChanged)
    Q_PROPERTY(bool isScanningLeftovers READ isScanningLeftovers NOTIFY isScanningLeftoversChanged)
    Q_PROPERTY(
        bool includeAppBundleInTrash READ includeAppBundleInTrash NOTIFY includeAppBundleInTrashChanged)
    Q_PROPERTY(bool showingConfirmUninstallSheet READ showingConfirmUninstallSheet WRITE
                   setShowingConfirmUninstallSheet NOTIFY showingConfirmUninstallSheetChanged)
    Q_PROPERTY(QVariant statusBannerMessage READ statusBannerMessageForQml NOTIFY statusBannerMessageChanged)
    Q_PROPERTY(bool statusBannerIsError READ statusBannerIsError NOTIFY statusBannerIsErrorChanged)

public:
    // Starts nothing. `moves` must outlive the view model.
    UnusedAppsViewModel(UnusedAppsSeams seams, MovesInProgress &moves, Clock clock = systemClock(),
                        QObject *parent = nullptr);
    ~UnusedAppsViewModel() override;

    // Scanning.

    // Scans the installed applications and publishes them, less those moved to the Trash meanwhile;
    // then keeps the selection (searching its leftovers again when forced) or selects the first listed
    // application. Ignored while a scan runs unless forced; a forced scan also empties the leftover
    // cache and replaces the running scan, which then publishes nothing. Returns when its scan ends.
    QCoro::Task<> scanApps(bool forceRefresh);
    Q_INVOKABLE void startScanApps(bool forceRefresh);
    // Stops the scan and the leftover searches, for quitting: from then on they start and publish
    // nothing. A removal under way still ends and publishes.
    void stopAll();

    // The lists, computed afresh on every call against one reading of the clock.

    // The unprotected applications unused for the age, for the Home total and the Apps badge.
    QList<InstalledAppItem> unusedApps(UnusedAge age) const;
    QList<InstalledAppItem> filteredApps() const;
    // filteredApps without protected applications: what may be ticked.
    QList<InstalledAppItem> selectableFilteredApps() const;
    // The same as last published, with the ticks, without filtering again.
    const QList<InstalledAppGadget> &selectableFilteredAppRows() const
    {
        return m_selectableFilteredApps.rows();
    }
    // The ticked applications shown now, never a protected one; hidden ones stay ticked but count not.
    QList<InstalledAppItem> bulkSelectedApps() const;
    qint64 bulkSelectedBytes() const;
    bool areAllFilteredSelectedForBulk() const;

    // Selection.

    // Selects one application (showing its cached leftovers or searching them) or none.
    void selectApp(const std::optional<InstalledAppItem> &app);
    Q_INVOKABLE void toggleBulkSelection(const QString &id);
    // Ticks every selectable shown application, or unticks them all when all are ticked already.
    Q_INVOKABLE void toggleSelectAllFilteredForBulk();

    // Removal.

    // Builds one plan per ticked shown application, with its cached leftovers or those found now, and
    // the confirmation lines; then shows the sheet. Nothing happens with nothing ticked.
    QCoro::Task<> prepareBulkUninstallPreview();
    Q_INVOKABLE void startPrepareBulkUninstallPreview();
    // Moves the prepared plans less the excluded paths to the Trash, holding a move token meanwhile,
    // drops what moved from every list and sets the result text. None without a prepared plan.
    QCoro::Task<std::optional<TrashOperationResult>> executeBulkUninstall(QSet<QString> excluding);
    // The same for the plans a confirmation panel showed, which a later preparation may have replaced
    // here since. None without a plan.
    QCoro::Task<std::optional<TrashOperationResult>> executeBulkUninstall(QList<AppRemovalPlan> plans,
                                                                          QSet<QString> excluding);
    // The same for QML, which drops the result.
    Q_INVOKABLE void startExecuteBulkUninstall(const QStringList &excluding);

    // Locations moved to the Trash from any screen: they, and whatever lay inside them, leave the
    // cached and shown leftovers, so no removal offers them again.
    void reconcileTrashedURLs(const QStringList &locations);
    // Things came back from the Trash: the cached leftovers may lack them, so each application's are
    // searched again when next needed, the selected one's at once.
    void refreshLeftovers();

    // Published state.

    const QList<InstalledAppItem> &apps() const { return m_apps; }
    // The view model's reading of the clock, which its lists count days against.
    QDateTime now() const { return m_clock(); }
    bool isScanningApps() const { return m_isScanningApps; }
    bool hasCompletedAppScan() const { return m_hasCompletedAppScan; }

    AppFilterOption filter() const { return m_query.filter; }
    void setFilter(AppFilterOption filter);
    QString filterForQml() const { return rawValue(m_query.filter); }
    void setFilterForQml(const QString &filter);
    static QStringList filterOptions();
    AppSortOption sortOrder() const { return m_query.sortOrder; }
    void setSortOrder(AppSortOption order);
    QString sortOrderForQml() const { return rawValue(m_query.sortOrder); }
    void setSortOrderForQml(const QString &order);
    static QStringList sortOrderOptions();
    bool sortAscending() const { return m_query.sortAscending; }
    void setSortAscending(bool ascending);
    // Both at once, with one rebuild of the lists: a new order of thousands is costly enough once.
    void setSort(AppSortOption order, bool ascending);
    QString searchText() const { return m_query.searchText; }
    void setSearchText(const QString &text);
    std::optional<UnusedAge> age() const { return m_query.age; }
    void setAge(std::optional<UnusedAge> age);
    // The day count, undefined for none; written as a day count, or undefined or null for none.
    QVariant ageForQml() const;
    void setAgeForQml(const QVariant &age);

    const QSet<QString> &bulkSelectedAppIDs() const { return m_bulkSelectedAppIDs; }
    QStringList bulkSelectedAppIDsForQml() const; // sorted
    bool isPreparingBulkUninstall() const { return m_isPreparingBulkUninstall; }
    bool showingBulkUninstallSheet() const { return m_showingBulkUninstallSheet; }
    // Set back to false by the workspace once it shows the lines.
    void setShowingBulkUninstallSheet(bool showing);
    QList<PlannedTrashPreviewItem> bulkPlannedPreview() const { return m_bulkPlannedPreview.records(); }
    const QList<AppRemovalPlan> &bulkPlans() const { return m_bulkPlans; }
    // Every location moved to the Trash since the current scan started.
    const QSet<QString> &removedDuringScan() const { return m_removedDuringScan; }

    const std::optional<QString> &selectedAppID() const { return m_selectedAppID; }
    QVariant selectedAppIDForQml() const;
    const QList<LeftoverItem> &leftovers() const { return m_leftovers; }
    QVariantList leftoversForQml() const;
    bool isScanningLeftovers() const { return m_isScanningLeftovers; }
    bool includeAppBundleInTrash() const { return m_includeAppBundleInTrash; }
    const QHash<QString, QList<LeftoverItem>> &leftoverCache() const { return m_leftoverCache; }
    // Offered to the screens; the view model itself never sets it.
    bool showingConfirmUninstallSheet() const { return m_showingConfirmUninstallSheet; }
    void setShowingConfirmUninstallSheet(bool showing);

    const std::optional<QString> &statusBannerMessage() const { return m_statusBannerMessage; }
    QVariant statusBannerMessageForQml() const;
    bool statusBannerIsError() const { return m_statusBannerIsError; }

    KeyedListModelBase *appsModel() { return &m_appsModel; }
    KeyedListModelBase *filteredAppsModel() { return &m_filteredApps; }
    KeyedListModelBase *selectableFilteredAppsModel() { return &m_selectableFilteredApps; }
    KeyedListModelBase *bulkPlannedPreviewModel() { return &m_bulkPlannedPreview; }

signals:
    void appsChanged();
    void isScanningAppsChanged();
    void hasCompletedAppScanChanged();
    void filterChanged();
    void sortOrderChanged();
    void sortAscendingChanged();
    void searchTextChanged();
    void ageChanged();
    void bulkSelectedAppIDsChanged();
    // The byte total or the all-ticked answer may differ: the list or the ticks changed.
    void bulkSelectionChanged();
    void isPreparingBulkUninstallChanged();
    void showingBulkUninstallSheetChanged();
    void selectedAppIDChanged();
    void leftoversChanged();
    void isScanningLeftoversChanged();
    void includeAppBundleInTrashChanged();
    void showingConfirmUninstallSheetChanged();
    void statusBannerMessageChanged();
    void statusBannerIsErrorChanged();

private:
    using AppListModel = KeyedListModel<InstalledAppGadget, QString>;

    void publishScan(const QList<InstalledAppItem> &scanned, bool forceRefresh);
    void loadLeftovers(const InstalledAppItem &app, bool force);
    QCoro::Task<> searchLeftovers(InstalledAppItem app, std::stop_token stop);
    void applyRemoval(const TrashOperationResult &result);
    // Rebuilds the three application lists after the applications changed.
    void rebuildLists();
    // Rebuilds the shown ones after the query changed: a new order or search leaves the full list be.
    void rebuildShownLists();
    // Updates the tick marks of the rows in place, after the ticks changed.
    void refreshBulkMarks();
    QList<InstalledAppGadget> rowsOf(const QList<InstalledAppItem> &apps) const;

    void setIsScanningApps(bool isScanning);
    void setIsPreparingBulkUninstall(bool isPreparing);
    void setSelectedAppID(const std::optional<QString> &id);
    void setLeftovers(const QList<LeftoverItem> &leftovers);
    void setIsScanningLeftovers(bool isScanning);
    void setIncludeAppBundleInTrash(bool include);

    UnusedAppsSeams m_seams;
    MovesInProgress &m_moves;
    Clock m_clock;

    QList<InstalledAppItem> m_apps;
    bool m_isScanningApps = false;
    bool m_hasCompletedAppScan = false;
    AppListQuery m_query;
    std::optional<QString> m_selectedAppID;
    QSet<QString> m_bulkSelectedAppIDs;
    bool m_isPreparingBulkUninstall = false;
    bool m_showingBulkUninstallSheet = false;
    QList<AppRemovalPlan> m_bulkPlans;
    QSet<QString> m_removedDuringScan;
    QList<LeftoverItem> m_leftovers;
    bool m_isScanningLeftovers = false;
    bool m_includeAppBundleInTrash = true;
    bool m_showingConfirmUninstallSheet = false;
    std::optional<QString> m_statusBannerMessage;
    bool m_statusBannerIsError = false;
    QHash<QString, QList<LeftoverItem>> m_leftoverCache;

    AppListModel m_appsModel;
    AppListModel m_filteredApps;
    AppListModel m_selectableFilteredApps;
    KeyedListModel<PlannedTrashPreviewItemGadget, QUuid> m_bulkPlannedPreview;

    LatestStartedWins m_preparations;
    std::stop_source m_scan;           // the running scan
    std::stop_source m_leftoverSearch; // the running leftover search of the selected application
    std::stop_source m_lifetime;       // everything but moves, at stopAll()
};

} // namespace tovrel
