/*
 * Drives the unused apps view model over fake scan, leftover and removal services, so a test
 * decides what each one answers and when. A seam answers at once with its reply unless it is held;
 * a held call is finished by its index, which makes late and overtaken answers repeatable. The
 * usual path is a scan that publishes applications and selects the first, a leftover search that
 * fills the cache, ticks that a preparation turns into plans, and a removal whose result is taken
 * out of the lists. No file is touched: the removal is simulated, and a set of paths says what is
 * gone from disk.
 */
#include "ViewModels/UnusedAppsViewModel.h"

#include "support/AppRecords.h"
#include "support/FakeSeam.h"
#include "support/LeftoverSearchSeam.h"
#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"

#include <QAbstractItemModelTester>
#include <QCoroTask>
#include <QLocale>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::installedApp;
using test::namesOf;
using test::processQueuedEvents;
using test::protectedApp;

using ScanSeam = test::FakeSeam<QList<InstalledAppItem>, std::stop_token>;
using LeftoverSeam = test::FakeSeam<QList<LeftoverItem>, InstalledAppItem, std::stop_token>;
using RemovalSeam = test::FakeSeam<TrashOperationResult, QList<AppRemovalPlan>, QSet<QString>>;

// The view model's clock returns this too, so an age such as "opened 200 days ago" does not depend
// on the day the test runs.
const QDateTime now(QDate(2024, 6, 15), QTime(12, 0));
const QString itemGone = QStringLiteral("Item no longer exists on disk.");

// The path is made of category and name, so equal pairs give equal paths, and a name with a slash
// lies inside the folder of another leftover.
LeftoverItem leftover(LeftoverCategory category, const QString &name, qint64 sizeBytes = 1000)
{
    return LeftoverItem(category,
                        QStringLiteral("/home/ann/Library/") + rawValue(category) + QLatin1Char('/') + name,
                        std::nullopt, sizeBytes, true);
}

QStringList urlsOf(const QList<LeftoverItem> &leftovers)
{
    QStringList urls;
    for (const LeftoverItem &item : leftovers) {
        urls.append(item.url);
    }
    return urls;
}

// A set has no fixed order, so it is sorted before it is compared with a list.
QStringList sorted(const QSet<QString> &ids)
{
    QStringList list(ids.cbegin(), ids.cend());
    list.sort();
    return list;
}

// Reads the names through the role the model publishes, the way a QML view would, so it checks the
// rows themselves and not the list behind them.
QStringList modelNames(const KeyedListModelBase *model)
{
    QStringList names;
    const int nameRole = model->roleNames().key("name");
    for (int row = 0; row < model->rowCount(); ++row) {
        names.append(model->data(model->index(row), nameRole).toString());
    }
    return names;
}

// What the trash service does with the plans, without a disk: every item moves but those in `failing`,
// which fail with their reason.
TrashOperationResult simulatedMove(const QList<AppRemovalPlan> &plans, const QSet<QString> &excluding,
                                   const QHash<QString, QString> &failing)
{
    // The plan code itself leaves out the excluded items; only the move at the end is replaced.
    return AppRemovalPlan::execute(plans, excluding, [&failing](const QList<TrashOperationItem> &items) {
        TrashOperationResult result;
        for (const TrashOperationItem &item : items) {
            if (failing.contains(item.url)) {
                // A failed item counts neither as moved nor towards the freed bytes.
                result.failures.append({item.url, failing.value(item.url)});
                continue;
            }
            result.trashedURLs.append(item.url);
            result.restorable.append({item.url, QStringLiteral("/trash") + item.url});
            result.freedBytes += item.sizeBytes;
        }
        return result;
    });
}

// A view model over fake services that answer at once unless held, with a fixed clock.
class UnusedAppsViewModelTest : public ::testing::Test
{
protected:
    // The result texts contain sizes such as "1.5 GB", whose decimal point would change with the
    // locale of the machine.
    static void SetUpTestSuite() { QLocale::setDefault(QLocale::c()); }

    // Builds a new view model and replaces the previous one, so a reference from an earlier call
    // is no longer valid. Replies can be set or calls held before or after this, as the seams stay
    // members of the fixture.
    UnusedAppsViewModel &make()
    {
        viewModel = std::make_unique<UnusedAppsViewModel>(
            UnusedAppsSeams{scan.seam(), leftovers.seam(), keepExisting(),
                            test::searchingEachThrough(leftovers.seam()), removal.seam()},
            moves, [] { return now; });
        return *viewModel;
    }

    // The disk as the fake leftovers know it: every one exists but those in `gone`.
    Seam<QList<LeftoverItem>, QList<LeftoverItem>> keepExisting()
    {
        // The set is read when the check runs, so a test can let a file vanish after the view
        // model was built.
        return [this](QList<LeftoverItem> found) {
            found.removeIf([this](const LeftoverItem &item) { return gone.contains(item.url); });
            return QtFuture::makeReadyFuture(found);
        };
    }

    // A view model whose first scan has published `apps`; the first one is selected and its leftovers
    // searched (answered with the leftover seam's reply).
    UnusedAppsViewModel &scanned(const QList<InstalledAppItem> &apps)
    {
        // The reply must be in place before the scan, which then completes within the call. A test
        // that cares about the first application's leftovers sets or holds the leftover seam
        // before calling this.
        scan.reply(apps);
        make().scanApps(true);
        return *viewModel;
    }

    // Ticks the applications and prepares their removal; leftover searches answer at once.
    void prepare(const QList<InstalledAppItem> &apps)
    {
        // The ticks are toggled, so an application that is already ticked would lose its tick. An
        // empty list changes no tick and just prepares again.
        for (const InstalledAppItem &app : apps) {
            viewModel->toggleBulkSelection(app.id);
        }
        viewModel->prepareBulkUninstallPreview();
    }

    // Runs the removal to its end over the simulated move.
    std::optional<TrashOperationResult> execute(const QSet<QString> &excluding = {})
    {
        // Holding the call lets its arguments be read before it is answered, so the answer follows
        // from the plans the view model really passed. The seam stays held afterwards.
        removal.hold();
        const qsizetype call = removal.calls();
        QCoro::Task<std::optional<TrashOperationResult>> task = viewModel->executeBulkUninstall(excluding);
        // With nothing prepared, the view model makes no removal call; the task then ends by
        // itself without a result.
        if (removal.calls() > call) {
            const auto &[plans, excluded] = removal.arguments(call);
            removal.finish(call, simulatedMove(plans, excluded, failing));
        }
        return QCoro::waitFor(std::move(task));
    }

    ScanSeam scan;
    LeftoverSeam leftovers;
    RemovalSeam removal;
    // Maps the path of an item that should fail to the reason it fails with.
    QHash<QString, QString> failing;
    QSet<QString> gone;
    // Shared with the view model, so a test can see whether a removal is counted as running.
    MovesInProgress moves;
    // Declared last and so destroyed first, while the seams and the move counter it uses still
    // exist.
    std::unique_ptr<UnusedAppsViewModel> viewModel;
};

TEST_F(UnusedAppsViewModelTest, StartsEmptyWithTheDefaultOptionsAndScansNothing)
{
    const UnusedAppsViewModel &model = make();
    EXPECT_TRUE(model.apps().isEmpty());
    EXPECT_FALSE(model.isScanningApps());
    EXPECT_FALSE(model.hasCompletedAppScan());
    EXPECT_EQ(model.filterForQml(), QStringLiteral("All Apps"));
    EXPECT_EQ(model.sortOrderForQml(), QStringLiteral("Size"));
    EXPECT_FALSE(model.sortAscending());
    // An unset value reaches QML as an invalid variant: here no age limit, and further down no
    // banner.
    EXPECT_FALSE(model.ageForQml().isValid());
    EXPECT_TRUE(model.includeAppBundleInTrash());
    EXPECT_FALSE(model.statusBannerMessageForQml().isValid());
    EXPECT_EQ(scan.calls(), 0);
    EXPECT_EQ(model.filterOptions(),
              (QStringList{"All Apps", "Unused", "Never Opened", "Unused 10+ Mo", "Likely Trials",
                           "Unused 90+ Days", "Intel / Rosetta", "Largest (500 MB+)"}));
    EXPECT_EQ(model.sortOrderOptions(), (QStringList{"Unused First", "Size", "Last Opened", "Name"}));
}

TEST_F(UnusedAppsViewModelTest, ARequestWhileScanningIsIgnoredAndAForcedOneReplacesTheScan)
{
    UnusedAppsViewModel &model = make();
    scan.hold();
    model.scanApps(false);
    EXPECT_TRUE(model.isScanningApps());
    // The first scan is still held, so this unforced request must not start another; the count
    // stays at 1.
    model.scanApps(false);
    EXPECT_EQ(scan.calls(), 1);

    model.scanApps(true);
    ASSERT_EQ(scan.calls(), 2);
    // The forced scan asks the one it replaces to stop.
    EXPECT_TRUE(std::get<0>(scan.arguments(0)).stop_requested());
    // The replaced scan answers all the same. Its result must not be published, and it must not
    // clear the scanning flag, which now belongs to the second scan.
    scan.finish(0, {installedApp("Stale", 1)});
    processQueuedEvents();
    EXPECT_TRUE(model.apps().isEmpty());
    EXPECT_TRUE(model.isScanningApps());
    EXPECT_FALSE(model.hasCompletedAppScan());

    // An empty result completes the first scan too: a Linux home usually has no applications.
    scan.finish(1, {});
    processQueuedEvents();
    EXPECT_FALSE(model.isScanningApps());
    EXPECT_TRUE(model.hasCompletedAppScan());
}

TEST_F(UnusedAppsViewModelTest, OneIdentifierTravelsUnchangedFromScanThroughRemovalIntoTheNextScan)
{
    InstalledAppItem odd = installedApp("Odd", 900);
    // Cleaning this path up would turn it into "/Applications/Odd Name.app". If any step did that,
    // the identifier would no longer match between scan, plan, removal and next scan.
    odd.id = odd.url = QStringLiteral("/Applications/Tools/../Odd Name.app");
    const InstalledAppItem other = installedApp("Other", 100);
    UnusedAppsViewModel &model = scanned({odd, other});
    prepare({odd, other});
    ASSERT_EQ(model.bulkPlans().size(), 2);
    EXPECT_EQ(model.bulkPlans().first().bundle.url, odd.id);
    EXPECT_EQ(model.bulkPlannedPreview().first().path, odd.id);

    // A removal while a scan walks the disk: what moved stays out of what that scan publishes.
    scan.hold();
    // This is scan call 1; call 0 was answered while the fixture set up the model.
    model.scanApps(true);
    // The exclusion keeps Other in place although it is planned, so only Odd moves.
    const std::optional<TrashOperationResult> result = execute({other.id});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->trashedURLs, QStringList{odd.id});
    EXPECT_EQ(sorted(model.removedDuringScan()), QStringList{odd.id});
    EXPECT_EQ(namesOf(model.apps()), QStringList{"Other"});

    // This scan saw the disk before the removal and still reports Odd, which has to be filtered
    // out on arrival.
    scan.finish(1, {odd, other});
    processQueuedEvents();
    EXPECT_EQ(namesOf(model.apps()), QStringList{"Other"});
    EXPECT_EQ(sorted(model.bulkSelectedAppIDs()), QStringList{other.id});
}

TEST_F(UnusedAppsViewModelTest, AScanKeepsTheTicksAndTheSelectionOfApplicationsStillThere)
{
    const InstalledAppItem a = installedApp("A", 400), b = installedApp("B", 300), c = installedApp("C", 200),
                           d = installedApp("D", 100);
    UnusedAppsViewModel &model = scanned({a, b, c});
    EXPECT_EQ(model.selectedAppID(), a.id);
    model.selectApp(b);
    model.toggleBulkSelection(a.id);
    model.toggleBulkSelection(c.id);
    // Taken after the searches for A and B, so the checks below count only what the later scans
    // add.
    const qsizetype searches = leftovers.calls();

    scan.reply({b, c, d});
    model.scanApps(false);
    // A lost its tick because the scan no longer found it; C was found again and keeps its own.
    EXPECT_EQ(sorted(model.bulkSelectedAppIDs()), QStringList{c.id});
    EXPECT_EQ(model.selectedAppID(), b.id);
    EXPECT_EQ(leftovers.calls(), searches); // served from the cache

    // A forced scan does not trust the cached leftovers, so the selected application is searched
    // again.
    model.scanApps(true);
    EXPECT_EQ(model.selectedAppID(), b.id);
    ASSERT_EQ(leftovers.calls(), searches + 1);
    EXPECT_EQ(std::get<0>(leftovers.arguments(searches)).id, b.id);

    // Gone: the first listed application is selected; with none listed the selection stays.
    scan.reply({c, d});
    model.scanApps(false);
    EXPECT_EQ(model.selectedAppID(), c.id);
    // Gives C one leftover, so the last check can tell that its leftovers stay together with the
    // selection.
    leftovers.reply({leftover(LeftoverCategory::caches, QStringLiteral("com.example.c"))});
    model.scanApps(true);
    // Hides every application, so there is no listed one to fall back to when C disappears in the
    // next scan.
    model.setSearchText(QStringLiteral("nothing like it"));
    scan.reply({d});
    model.scanApps(false);
    EXPECT_EQ(model.selectedAppID(), c.id);
    EXPECT_EQ(model.leftovers().size(), 1);
}

TEST_F(UnusedAppsViewModelTest, AProtectedSelectionHasNoLeftoversAndCachedOnesShowAtOnce)
{
    const QList<LeftoverItem> found{leftover(LeftoverCategory::caches, QStringLiteral("com.example.a"))};
    leftovers.reply(found);
    const InstalledAppItem a = installedApp("A", 900);
    const InstalledAppItem system = protectedApp(installedApp("System", 100));
    UnusedAppsViewModel &model = scanned({a, system});
    EXPECT_EQ(model.leftovers(), found);
    EXPECT_EQ(leftovers.calls(), 1);

    // A protected application is not searched at all and gets no cache entry, and its bundle is
    // not offered for the Trash.
    model.selectApp(system);
    EXPECT_TRUE(model.leftovers().isEmpty());
    EXPECT_FALSE(model.isScanningLeftovers());
    EXPECT_FALSE(model.includeAppBundleInTrash());
    EXPECT_FALSE(model.leftoverCache().contains(system.id));

    // Coming back shows the cached list without a second search and offers the bundle again, so
    // that option follows the selection.
    model.selectApp(a);
    EXPECT_EQ(model.leftovers(), found);
    EXPECT_TRUE(model.includeAppBundleInTrash());
    EXPECT_EQ(leftovers.calls(), 1);
}

TEST_F(UnusedAppsViewModelTest, ALeftoverSearchOvertakenByAnotherSelectionChangesAndCachesNothing)
{
    // Held, so the search for A is call 0 and the one for B will be call 1.
    leftovers.hold();
    const InstalledAppItem a = installedApp("A", 900), b = installedApp("B", 100);
    UnusedAppsViewModel &model = scanned({a, b});
    EXPECT_TRUE(model.isScanningLeftovers());
    model.selectApp(b);
    EXPECT_TRUE(std::get<1>(leftovers.arguments(0)).stop_requested());

    // A's answer arrives when B is already selected. It must not show under B, enter the cache or
    // clear the flag, because B's search is still running.
    leftovers.finish(0, {leftover(LeftoverCategory::caches, QStringLiteral("com.example.a"))});
    processQueuedEvents();
    EXPECT_TRUE(model.leftovers().isEmpty());
    EXPECT_TRUE(model.isScanningLeftovers());
    EXPECT_FALSE(model.leftoverCache().contains(a.id));

    const QList<LeftoverItem> ofB{leftover(LeftoverCategory::logs, QStringLiteral("B.log"))};
    leftovers.finish(1, ofB);
    processQueuedEvents();
    EXPECT_EQ(model.leftovers(), ofB);
    EXPECT_FALSE(model.isScanningLeftovers());
    EXPECT_EQ(model.leftoverCache().value(b.id), ofB);
}

TEST_F(UnusedAppsViewModelTest, SelectingNoneEndsTheRunningLeftoverSearchAndItsFlag)
{
    leftovers.hold();
    UnusedAppsViewModel &model = scanned({installedApp("A", 900)});
    ASSERT_TRUE(model.isScanningLeftovers());

    // The flag must fall here at once, since no later search will come to clear it.
    model.selectApp(std::nullopt);
    EXPECT_FALSE(model.selectedAppID());
    EXPECT_FALSE(model.isScanningLeftovers());
    EXPECT_FALSE(model.includeAppBundleInTrash());
    EXPECT_TRUE(std::get<1>(leftovers.arguments(0)).stop_requested());

    // The stopped search still answers, and with nothing selected its result is dropped.
    leftovers.finish(0, {leftover(LeftoverCategory::caches, QStringLiteral("com.example.a"))});
    processQueuedEvents();
    EXPECT_TRUE(model.leftovers().isEmpty());
    EXPECT_TRUE(model.leftoverCache().isEmpty());
}

TEST_F(UnusedAppsViewModelTest, AHiddenTickedApplicationIsNeitherCountedPlannedNorMovedAndStaysTicked)
{
    const InstalledAppItem pro = installedApp("Notes Pro", 300), lite = installedApp("Notes Lite", 200),
                           mail = installedApp("Mail", 100);
    UnusedAppsViewModel &model = scanned({pro, lite, mail});
    for (const InstalledAppItem &app : {pro, lite, mail}) {
        model.toggleBulkSelection(app.id);
    }
    // The search leaves Notes Pro and Notes Lite, so the ticked total is 300 + 200 = 500 without
    // Mail's 100.
    model.setSearchText(QStringLiteral("notes"));
    EXPECT_EQ(model.bulkSelectedBytes(), 500);
    EXPECT_EQ(namesOf(model.bulkSelectedApps()), (QStringList{"Notes Pro", "Notes Lite"}));

    model.prepareBulkUninstallPreview();
    EXPECT_EQ(model.bulkPlans().size(), 2);
    ASSERT_TRUE(execute());
    // The list of all applications ignores the search text, so it shows that Mail was left in
    // place.
    EXPECT_EQ(namesOf(model.apps()), QStringList{"Mail"});
    EXPECT_EQ(sorted(model.bulkSelectedAppIDs()), QStringList{mail.id});
}

TEST_F(UnusedAppsViewModelTest, SelectAllTicksTheRestThenUnticksExactlyTheShownOnes)
{
    const InstalledAppItem bravo = installedApp("Bravo", 300), brick = installedApp("Brick", 200),
                           hidden = installedApp("Hidden", 100);
    const InstalledAppItem system = protectedApp(installedApp("Bridge System", 50));
    UnusedAppsViewModel &model = scanned({bravo, brick, hidden, system});
    model.toggleBulkSelection(hidden.id);
    model.toggleBulkSelection(system.id);
    // Shows Bravo, Brick and the protected Bridge System, while Hidden, although ticked, does not
    // match.
    model.setSearchText(QStringLiteral("br"));
    model.toggleBulkSelection(bravo.id);
    // Brick is the only shown application still without a tick, which is enough to make this
    // false.
    EXPECT_FALSE(model.areAllFilteredSelectedForBulk());

    model.toggleSelectAllFilteredForBulk();
    EXPECT_EQ(sorted(model.bulkSelectedAppIDs()), sorted({bravo.id, brick.id, hidden.id, system.id}));
    EXPECT_TRUE(model.areAllFilteredSelectedForBulk());
    // A ticked protected application, although shown, is never part of the removal.
    EXPECT_EQ(namesOf(model.bulkSelectedApps()), (QStringList{"Bravo", "Brick"}));
    EXPECT_EQ(model.bulkSelectedBytes(), 500);

    // Bridge System is shown but keeps its tick, because only applications that can be selected
    // take part; Hidden is untouched as well.
    model.toggleSelectAllFilteredForBulk();
    EXPECT_EQ(sorted(model.bulkSelectedAppIDs()), sorted({hidden.id, system.id}));

    model.setSearchText(QStringLiteral("nothing like it"));
    // With nothing shown, the question whether all are ticked is answered with no, and the toggle
    // changes no tick.
    EXPECT_FALSE(model.areAllFilteredSelectedForBulk());
    model.toggleSelectAllFilteredForBulk();
    EXPECT_EQ(sorted(model.bulkSelectedAppIDs()), sorted({hidden.id, system.id}));
}

TEST_F(UnusedAppsViewModelTest, APreparationPlansCachedLeftoversAsCachedAndCachesTheOnesItFinds)
{
    const QList<LeftoverItem> ofEditor{
        leftover(LeftoverCategory::caches, QStringLiteral("com.example.editor")),
        leftover(LeftoverCategory::preferences, QStringLiteral("editor.plist"))};
    const QList<LeftoverItem> ofViewer{
        leftover(LeftoverCategory::savedApplicationState, QStringLiteral("v"))};
    // The editor is the larger one, so it is listed first, gets selected and has its leftovers
    // cached by the scan below.
    InstalledAppItem editor = installedApp("Editor", 900), viewer = installedApp("Viewer", 100);
    leftovers.reply(ofEditor);
    UnusedAppsViewModel &model = scanned({editor, viewer});
    leftovers.reply(ofViewer); // the editor's folders changed since: its cached list still counts
    QSignalSpy preparing(&model, &UnusedAppsViewModel::isPreparingBulkUninstallChanged);
    prepare({editor, viewer});

    // Call 0 was the editor's search on selection; the preparation adds only call 1, for the
    // viewer.
    ASSERT_EQ(leftovers.calls(), 2);
    EXPECT_EQ(std::get<0>(leftovers.arguments(1)).id, viewer.id);
    EXPECT_EQ(model.leftoverCache().value(viewer.id), ofViewer);
    // Once when the preparation starts and once when it ends.
    EXPECT_EQ(preparing.size(), 2);
    EXPECT_FALSE(model.isPreparingBulkUninstall());
    EXPECT_TRUE(model.showingBulkUninstallSheet());

    // Leaves out the identifier, so whole lines can be compared with fixed expectations; the
    // identifiers are checked separately for being distinct and not null.
    struct Line
    {
        QString displayName;
        QString path;
        qint64 sizeBytes;
        QString category;
        bool operator==(const Line &) const = default;
    };
    QList<Line> lines;
    QSet<QUuid> ids;
    for (const PlannedTrashPreviewItem &item : model.bulkPlannedPreview()) {
        lines.append({item.displayName, item.path, item.sizeBytes, item.category});
        ids.insert(item.id);
    }
    // Each application's bundle comes directly before its own leftovers, and a leftover's name is
    // led by that of its application.
    const QList<Line> expected{
        {"Editor", editor.id, 900, "Application Bundle"},
        {QStringLiteral("Editor \u2014 com.example.editor"), ofEditor[0].url, 1000, "Caches"},
        {QStringLiteral("Editor \u2014 editor.plist"), ofEditor[1].url, 1000, "Preferences"},
        {"Viewer", viewer.id, 100, "Application Bundle"},
        {QStringLiteral("Viewer \u2014 v"), ofViewer[0].url, 1000, "Saved Application State"},
    };
    EXPECT_TRUE(lines == expected);
    EXPECT_EQ(ids.size(), 5);
    EXPECT_FALSE(ids.contains(QUuid()));

    ASSERT_EQ(model.bulkPlans().size(), 2);
    const AppRemovalPlan &plan = model.bulkPlans().first();
    EXPECT_EQ(plan.bundle.url, editor.id);
    EXPECT_EQ(plan.bundle.bundleIdentifier, QStringLiteral("com.example.editor"));
    // The context tells the two kinds of item apart; a leftover's context also carries its
    // category.
    EXPECT_TRUE(std::holds_alternative<AppUninstallerBundleContext>(plan.bundle.context));
    ASSERT_EQ(plan.leftovers.size(), 2);
    EXPECT_EQ(plan.leftovers[1].url, ofEditor[1].url);
    EXPECT_EQ(std::get<AppUninstallerLeftoverContext>(plan.leftovers[1].context).category,
              LeftoverCategory::preferences);
}

TEST_F(UnusedAppsViewModelTest, LeftoversMovedWithoutTheirApplicationAreForgottenEverywhere)
{
    const QList<LeftoverItem> found{leftover(LeftoverCategory::caches, QStringLiteral("a")),
                                    leftover(LeftoverCategory::logs, QStringLiteral("b")),
                                    leftover(LeftoverCategory::preferences, QStringLiteral("c"))};
    leftovers.reply(found);
    const InstalledAppItem editor = installedApp("Editor", 900);
    UnusedAppsViewModel &model = scanned({editor});
    prepare({editor});

    // Excluding the bundle and the third leftover leaves just the first two to move.
    const std::optional<TrashOperationResult> result = execute({editor.id, found[2].url});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->trashedURLs, (QStringList{found[0].url, found[1].url}));
    EXPECT_EQ(namesOf(model.apps()), QStringList{"Editor"});
    // The moved leftovers leave both the cache and the list on screen, though the application
    // itself stays.
    EXPECT_EQ(urlsOf(model.leftoverCache().value(editor.id)), QStringList{found[2].url});
    EXPECT_EQ(urlsOf(model.leftovers()), QStringList{found[2].url});

    // The next plan offers only what is still on disk.
    prepare({});
    // The editor kept its tick because it was not moved, so there is still one plan: its bundle
    // and the one leftover that remains.
    ASSERT_EQ(model.bulkPlans().size(), 1);
    EXPECT_EQ(model.bulkPlannedPreview().size(), 2);
    EXPECT_EQ(model.bulkPlans().first().leftovers.size(), 1);
}

TEST_F(UnusedAppsViewModelTest, TheResultTextCountsWhatMovedAndNamesTheFirstFailure)
{
    const QList<LeftoverItem> found{leftover(LeftoverCategory::caches, QStringLiteral("a"), 250'000'000),
                                    leftover(LeftoverCategory::logs, QStringLiteral("b"), 50'000'000),
                                    leftover(LeftoverCategory::preferences, QStringLiteral("c"), 7)};
    leftovers.reply(found);
    const InstalledAppItem editor = installedApp("Editor", 1'000'000'000);
    const InstalledAppItem viewer = installedApp("Viewer", 200'000'000);
    UnusedAppsViewModel &model = scanned({editor, viewer});
    // Set after the editor's leftovers were cached, so this empty answer applies to the viewer
    // alone.
    leftovers.reply({});
    prepare({editor, viewer});
    failing.insert(found[2].url, itemGone);

    ASSERT_TRUE(execute());
    EXPECT_TRUE(model.statusBannerIsError());
    // Two bundles and two leftovers moved: 1,000 + 200 + 250 + 50 million bytes make 1.5 GB in
    // decimal units. The failed item's 7 bytes are not part of the sum.
    EXPECT_EQ(model.statusBannerMessage(),
              QStringLiteral("Moved 4 item(s) (1.5 GB), 1 failed: Item no longer exists on disk."));
    // A partial failure clears the plans too, so another attempt needs a new preparation.
    EXPECT_TRUE(model.bulkPlans().isEmpty());
    EXPECT_TRUE(model.bulkPlannedPreview().isEmpty());

    // Without a failure the text changes: a bundle of 1.2 GB and a leftover of 0.3 GB give 2 items
    // and again 1.5 GB.
    scan.reply({installedApp("Tool", 1'200'000'000)});
    leftovers.reply({leftover(LeftoverCategory::caches, QStringLiteral("tool"), 300'000'000)});
    model.scanApps(true);
    prepare(model.apps());
    ASSERT_TRUE(execute());
    EXPECT_FALSE(model.statusBannerIsError());
    EXPECT_EQ(model.statusBannerMessage(),
              QStringLiteral("Bulk moved 2 app/leftover item(s) to Trash (1.5 GB freed)."));
}

TEST_F(UnusedAppsViewModelTest, RemovingTheSelectedApplicationSelectsTheFirstListedOneOrNone)
{
    const InstalledAppItem a = installedApp("Alpha", 900), b = installedApp("Bravo", 100);
    UnusedAppsViewModel &model = scanned({a, b});
    prepare({a});

    // Done by hand instead of through the fixture's execute, so the move counter can be checked
    // while the removal is still running.
    removal.hold();
    QCoro::Task<std::optional<TrashOperationResult>> task = model.executeBulkUninstall({});
    EXPECT_TRUE(moves.isMoving());
    const auto &[plans, excluded] = removal.arguments(0);
    removal.finish(0, simulatedMove(plans, excluded, failing));
    EXPECT_TRUE(QCoro::waitFor(std::move(task)));
    // The count is back at zero once the task has ended.
    EXPECT_FALSE(moves.isMoving());
    // Alpha was selected and is gone, so the selection passes to the first application still
    // listed.
    EXPECT_EQ(model.selectedAppID(), b.id);
    EXPECT_FALSE(model.leftoverCache().contains(a.id));

    // A second execution without a new preparation has nothing to move.
    EXPECT_FALSE(execute());
    // Still the first call: the plans were used up, so the removal service was not asked again.
    EXPECT_EQ(removal.calls(), 1);

    model.setSearchText(QStringLiteral("bravo"));
    prepare({b});
    ASSERT_TRUE(execute());
    // Bravo was the last one listed, so nothing is left to select, and its leftovers go with it.
    EXPECT_FALSE(model.selectedAppID());
    EXPECT_TRUE(model.leftovers().isEmpty());
    EXPECT_FALSE(model.isScanningLeftovers());
}

TEST_F(UnusedAppsViewModelTest, APreparationSearchesEveryApplicationNotCachedInOneSearch)
{
    const InstalledAppItem a = installedApp("A", 900), b = installedApp("B", 500), c = installedApp("C", 100);
    const QList<LeftoverItem> ofB{leftover(LeftoverCategory::caches, QStringLiteral("com.example.b"))};
    // Answers for several applications in one call, keyed by identifier. The empty list for C
    // means that it was searched and nothing was found.
    test::FakeSeam<QHash<QString, QList<LeftoverItem>>, QList<InstalledAppItem>, std::stop_token> each(
        {{b.id, ofB}, {c.id, {}}});
    scan.reply({a, b, c});
    // Built directly because make() routes this search through the seam for single applications,
    // where one combined call could not be told from several.
    viewModel = std::make_unique<UnusedAppsViewModel>(
        UnusedAppsSeams{scan.seam(), leftovers.seam(), keepExisting(), each.seam(), removal.seam()}, moves,
        [] { return now; });
    viewModel->scanApps(true); // selects A, whose leftovers are cached
    ASSERT_TRUE(viewModel->leftoverCache().contains(a.id));

    prepare({a, b, c});
    processQueuedEvents();

    ASSERT_EQ(each.calls(), 1);
    // A is missing from the request because its leftovers are cached from the selection.
    EXPECT_EQ(namesOf(std::get<0>(each.arguments(0))), (QStringList{"B", "C"}));
    EXPECT_EQ(leftovers.calls(), 1) << "only the selection's own search";
    EXPECT_EQ(viewModel->leftoverCache().value(b.id), ofB);
    ASSERT_EQ(viewModel->bulkPlans().size(), 3);
    // B's plan comes second, as in the list, and holds the one leftover the combined search found
    // for it.
    EXPECT_EQ(viewModel->bulkPlans()[1].leftovers.size(), 1);
}

TEST_F(UnusedAppsViewModelTest, StoppingEndsScansSearchesAndPreparationsForGood)
{
    // Keeps two searches open: call 0 for the selection and, since A is therefore not cached yet,
    // call 1 for the preparation.
    leftovers.hold();
    UnusedAppsViewModel &model = scanned({installedApp("A", 900)});
    prepare(model.apps());
    scan.hold();
    model.scanApps(true);

    model.stopAll();
    EXPECT_TRUE(std::get<0>(scan.arguments(1)).stop_requested());
    EXPECT_TRUE(std::get<1>(leftovers.arguments(0)).stop_requested());
    EXPECT_TRUE(std::get<1>(leftovers.arguments(1)).stop_requested());
    // All three still answer after the stop. The empty scan result must not replace the list, and
    // the preparation must not produce plans.
    scan.finish(1, {});
    leftovers.finish(0, {});
    leftovers.finish(1, {});
    processQueuedEvents();
    EXPECT_EQ(model.apps().size(), 1);
    EXPECT_TRUE(model.bulkPlans().isEmpty());
    // The stop is final: even a forced scan no longer reaches the service.
    model.scanApps(true);
    EXPECT_EQ(scan.calls(), 2);
}

TEST_F(UnusedAppsViewModelTest, TheListModelsFollowTheQueryAndATickChangesOneRowInPlace)
{
    UnusedAppsViewModel &model = make();
    // Watches the model through all the changes below and aborts the test if a change and its
    // signals do not agree.
    QAbstractItemModelTester tester(model.filteredAppsModel(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    InstalledAppItem intel = installedApp("Intel Tool", 300, now.addDays(-200));
    intel.architecture = AppArchitecture::intel;
    scan.reply({installedApp("Big", 900, now.addDays(-5)), intel, installedApp("Never", 100),
                protectedApp(installedApp("System", 50))});
    model.scanApps(true);
    const KeyedListModelBase *filtered = model.filteredAppsModel();
    // The default order is by size, largest first: 900, 300, 100, 50.
    EXPECT_EQ(modelNames(filtered), (QStringList{"Big", "Intel Tool", "Never", "System"}));
    // The protected application is listed but cannot be selected, so it is missing here.
    EXPECT_EQ(modelNames(model.selectableFilteredAppsModel()), (QStringList{"Big", "Intel Tool", "Never"}));
    EXPECT_EQ(model.appsModel()->rowCount(), 4);

    // Big was opened 5 days ago and drops out, while Intel Tool with 200 days passes. The
    // applications without a date of last use drop out as well.
    model.setAgeForQml(90);
    EXPECT_EQ(modelNames(filtered), (QStringList{"Intel Tool"}));
    // An invalid variant removes the age limit again.
    model.setAgeForQml(QVariant());
    model.setFilterForQml(QStringLiteral("Intel / Rosetta"));
    EXPECT_EQ(modelNames(filtered), (QStringList{"Intel Tool"}));
    // An unknown name is ignored, and the filter chosen before stays in force.
    model.setFilterForQml(QStringLiteral("no such filter"));
    EXPECT_EQ(model.filter(), AppFilterOption::intelRosetta);
    model.setFilter(AppFilterOption::all);
    model.setSortOrderForQml(QStringLiteral("Name"));
    model.setSortAscending(true);
    EXPECT_EQ(modelNames(filtered), (QStringList{"System", "Never", "Intel Tool", "Big"}));

    // Created after the filter and sort changes, so the spies see only what the tick causes.
    QSignalSpy changed(filtered, &QAbstractItemModel::dataChanged);
    QSignalSpy moved(filtered, &QAbstractItemModel::rowsMoved);
    QSignalSpy totals(&model, &UnusedAppsViewModel::bulkSelectionChanged);
    model.toggleBulkSelection(intel.id);
    ASSERT_EQ(changed.size(), 1);
    // Intel Tool stands in row 2 of the order checked above. The changed range starts and ends
    // there, so a view need not rebuild its other rows.
    EXPECT_EQ(changed.first().at(0).toModelIndex().row(), 2);
    EXPECT_EQ(changed.first().at(1).toModelIndex().row(), 2);
    EXPECT_TRUE(moved.isEmpty());
    // The totals are announced once for one tick.
    EXPECT_EQ(totals.size(), 1);
    const int ticked = filtered->roleNames().key("isBulkSelected");
    EXPECT_TRUE(filtered->data(filtered->index(2), ticked).toBool());
    EXPECT_EQ(model.bulkSelectedBytes(), 300);
}

TEST_F(UnusedAppsViewModelTest, CachedLeftoversGoneFromDiskAreLeftOutOfAPreparation)
{
    const QList<LeftoverItem> found{leftover(LeftoverCategory::caches, QStringLiteral("com.example.editor")),
                                    leftover(LeftoverCategory::logs, QStringLiteral("Editor"))};
    leftovers.reply(found);
    const InstalledAppItem editor = installedApp("Editor", 900);
    UnusedAppsViewModel &model = scanned({editor});
    // The full list is cached first, so the shorter one below can only come from the check against
    // the disk.
    ASSERT_EQ(model.leftoverCache().value(editor.id), found);

    // Another screen (or program) took the cache folder away since the search.
    gone.insert(found[0].url);
    prepare({editor});
    QStringList paths;
    for (const PlannedTrashPreviewItem &line : model.bulkPlannedPreview()) {
        paths << line.path;
    }
    // The vanished cache folder gets no preview line; the bundle and the log remain.
    EXPECT_EQ(paths, (QStringList{editor.id, found[1].url}));
    ASSERT_EQ(model.bulkPlans().size(), 1);
    EXPECT_EQ(model.bulkPlans().first().leftovers.size(), 1);
    // The cache is corrected along with the plan, so the missing folder does not return in the
    // next preparation.
    EXPECT_EQ(urlsOf(model.leftoverCache().value(editor.id)), QStringList{found[1].url});
    EXPECT_EQ(leftovers.calls(), 1); // no new search
}

TEST_F(UnusedAppsViewModelTest, MovesAndPutBacksOfOtherScreensReachTheLeftovers)
{
    // The second path lies inside the first, while the third is unrelated to both.
    const QList<LeftoverItem> ofEditor{
        leftover(LeftoverCategory::caches, QStringLiteral("com.example.editor")),
        leftover(LeftoverCategory::caches, QStringLiteral("com.example.editor/Cache.db")),
        leftover(LeftoverCategory::logs, QStringLiteral("Editor"))};
    leftovers.reply(ofEditor);
    const InstalledAppItem editor = installedApp("Editor", 900), viewer = installedApp("Viewer", 100);
    UnusedAppsViewModel &model = scanned({editor, viewer});
    // Gives the viewer a cached list of its own, to show which changes reach an application that
    // is not selected.
    leftovers.reply({leftover(LeftoverCategory::caches, QStringLiteral("com.example.viewer"))});
    model.selectApp(viewer);
    model.selectApp(editor); // shown from the cache
    ASSERT_EQ(leftovers.calls(), 2);

    // Junk's Clear moved the editor's cache folder, and with it what lay inside.
    model.reconcileTrashedURLs({ofEditor[0].url});
    // Only the folder was reported as moved, yet the file below its path goes too. The log stays,
    // both in the cache and on screen.
    EXPECT_EQ(urlsOf(model.leftoverCache().value(editor.id)), QStringList{ofEditor[2].url});
    EXPECT_EQ(urlsOf(model.leftovers()), QStringList{ofEditor[2].url});
    // The viewer's leftover lies outside the moved folder and stays cached.
    EXPECT_EQ(model.leftoverCache().value(viewer.id).size(), 1);

    // Put back: every cached list may lack what came back, so the selected application's is searched
    // again now and the others' when next needed.
    leftovers.reply(ofEditor);
    model.refreshLeftovers();
    // Calls 0 and 1 were the first searches for editor and viewer; the refresh adds one call, for
    // the selected editor.
    EXPECT_EQ(leftovers.calls(), 3);
    EXPECT_EQ(std::get<0>(leftovers.arguments(2)).id, editor.id);
    EXPECT_EQ(model.leftovers(), ofEditor);
    EXPECT_FALSE(model.leftoverCache().contains(viewer.id));
}

} // namespace
} // namespace tovrel
