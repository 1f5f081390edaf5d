#include "Views/Workspace/WorkspaceController.h"

#include "ViewModels/Gadgets/TrashedItemGadget.h"
#include "support/AppRecords.h"
#include "support/FileFindingRecords.h"
#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"
#include "support/Views/WorkspaceFixture.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using namespace std::chrono_literals;
using test::processQueuedEvents;
using Source = RemovalRequest::Source;

// Keeps the order of the items, so comparing the result with a list checks the order of a plan as
// well as its contents.
QStringList urlsOf(const QList<TrashOperationItem> &items)
{
    QStringList urls;
    for (const TrashOperationItem &item : items) {
        urls << item.url;
    }
    return urls;
}

// What the Trash answers for moved paths: each moved and restorable, 1 MB apiece.
TrashOperationResult moved(const QStringList &paths, QList<TrashOperationFailure> failures = {})
{
    // The freed bytes are counted from the paths, not from the sizes the findings were published
    // with. Two moved paths therefore read as "2 MB" in a message even when their items were
    // published with 10 and 30 bytes.
    TrashOperationResult result{
        .trashedURLs = paths, .restorable = {}, .freedBytes = 0, .failures = failures};
    for (const QString &path : paths) {
        // Only the last path component is kept: "/Applications/Alpha.app" is restorable from
        // "/trash/Alpha.app".
        result.restorable << TrashedItem{path, QStringLiteral("/trash/") + path.section('/', -1)};
        result.freedBytes += 1'000'000;
    }
    return result;
}

// Adds to the fixture the short ways into a removal: publish and review, confirm what is shown, or
// run a whole removal of old files. The controller, the view models' doubles and the timers come
// from the base class.
class WorkspaceRemovalTest : public test::WorkspaceFixture
{
protected:
    void SetUp() override { makeWorkspace(); }

    QString path(const char *relative) const { return home.filePath(QString::fromUtf8(relative)); }

    // Three caches found, reviewed and shown in the panel.
    void reviewJunk()
    {
        // Published smallest first, so the panel's order, largest first, differs from the order
        // given here and a test can tell them apart.
        publishJunk({test::systemDataItem(SystemDataCategory::userCaches, path("Library/Caches/a"), 10),
                     test::systemDataItem(SystemDataCategory::userCaches, path("Library/Caches/b"), 20),
                     test::systemDataItem(SystemDataCategory::userCaches, path("Library/Caches/c"), 30)});
        controller->review(Source::junk);
    }

    // Two old files found, ticked, reviewed and shown in the panel.
    void reviewOldFiles()
    {
        publishOldFiles({test::oldFile(path("Downloads/Report.pdf"), 5'000'000, daysAgo(400)),
                         test::oldFile(path("Downloads/movie.mov"), 9'000'000, daysAgo(400))});
        // Nothing is ticked here by hand: files just published already count as selected, which is
        // why the review finds something to plan.
        controller->review(Source::files);
    }

    // Reads the id from the request on show, so a request must exist when this is called. `kept`
    // holds the paths the user unticked; empty means that everything on the panel goes.
    void confirm(const QStringList &kept = {}) { controller->confirm(controller->request()->idText(), kept); }

    // Removes the old files, all moved, and leaves their message shown.
    void removeOldFiles(const QStringList &paths)
    {
        reviewOldFiles();
        // The answer has to be in place before the confirmation, which starts the move. The queued
        // events then carry the result back to the controller, and only after them is the message
        // there.
        files.moveToTrash.reply(moved(paths));
        confirm();
        processQueuedEvents();
    }
};

TEST_F(WorkspaceRemovalTest, ConfirmedJunkLeavesTheUntickedOutOfANewPlanAndReportsWithPutBack)
{
    reviewJunk();
    ASSERT_TRUE(controller->isShowingRequest());
    EXPECT_EQ(controller->request()->source, Source::junk);
    EXPECT_EQ(controller->request()->items.size(), 3);
    // The plan is taken from the view model.
    EXPECT_FALSE(largeFiles().trashPlan().has_value());

    // Holding the call leaves the move unanswered, so the state in the middle of it can be
    // checked. `finish(0, ...)` below answers this first call.
    files.moveToTrash.hold();
    confirm({path("Library/Caches/b")});
    // A second confirmation of the same request during the move, this time with nothing unticked.
    // It must not start another move: the call count stays at one and the first call's plan still
    // leaves "b" out.
    confirm({});
    EXPECT_TRUE(controller->isMoving());
    EXPECT_TRUE(state->isMovingItems());
    ASSERT_EQ(files.moveToTrash.calls(), 1);
    // In the panel's order, largest first.
    EXPECT_EQ(urlsOf(std::get<0>(files.moveToTrash.arguments(0))),
              QStringList({path("Library/Caches/c"), path("Library/Caches/a")}));
    // The junk context of the shown plan.
    EXPECT_TRUE(std::holds_alternative<SystemDataCulpritContext>(
        std::get<0>(files.moveToTrash.arguments(0)).first().context));

    files.moveToTrash.finish(0, moved({path("Library/Caches/a"), path("Library/Caches/c")}));
    processQueuedEvents();
    EXPECT_FALSE(controller->isMoving());
    EXPECT_FALSE(state->isMovingItems());
    EXPECT_FALSE(controller->isShowingRequest());
    ASSERT_TRUE(controller->hasToast());
    // Two paths at 1'000'000 bytes each, taken from the result's freed bytes.
    EXPECT_EQ(controller->toast()->text, "2 MB moved to Trash");
    EXPECT_TRUE(controller->toast()->offersPutBack());
    EXPECT_FALSE(controller->toast()->offersDismiss());
    EXPECT_EQ(controller->history().size(), 1);
    // Junk drops the bin's dots and flies nothing.
    EXPECT_TRUE(controller->dotsFell());
    EXPECT_TRUE(controller->flights().isEmpty());
    // Ends the dots' timer alone. The message has its own timer, which keeps waiting.
    workspacePause.end(WorkspaceController::dotsDuration);
    processQueuedEvents();
    EXPECT_FALSE(controller->dotsFell());
}

TEST_F(WorkspaceRemovalTest, AppsPassTheUntickedAsExcludedAndTheirResultToTheFileLists)
{
    // An old file that goes to the Trash with the applications.
    publishOldFiles({test::oldFile(path("Downloads/Alpha Helper.zip"), 10, daysAgo(400))});
    // Makes sure that the list holds the file first; otherwise finding it empty after the removal
    // would prove nothing.
    ASSERT_EQ(largeFiles().staleFiles().size(), 1);
    publishApps(
        {test::installedApp(QStringLiteral("Alpha"), 100), test::installedApp(QStringLiteral("Beta"), 100)});
    controller->review(Source::apps);
    processQueuedEvents();
    ASSERT_TRUE(controller->isShowingRequest());
    EXPECT_EQ(controller->request()->source, Source::apps);
    EXPECT_FALSE(controller->request()->filePlan.has_value());
    // The workspace shows its own panel, not the view model's sheet.
    EXPECT_FALSE(apps().showingBulkUninstallSheet());

    // A mixed answer: the application Alpha and the old file moved, Beta refused. The old file
    // must leave the file lists although the removal was asked for from the applications.
    appRemoval.reply(
        moved({QStringLiteral("/Applications/Alpha.app"), path("Downloads/Alpha Helper.zip")},
              {{QStringLiteral("/Applications/Beta.app"), QStringLiteral("Permission denied.")}}));
    // Gamma is not among the published applications. The unticked paths are handed to the removal
    // as its excluded set just as they were given, rather than being matched against the plans
    // first.
    confirm({QStringLiteral("/Applications/Gamma.app")});
    processQueuedEvents();
    ASSERT_EQ(appRemoval.calls(), 1);
    EXPECT_EQ(std::get<1>(appRemoval.arguments(0)), QSet<QString>{QStringLiteral("/Applications/Gamma.app")});
    EXPECT_TRUE(largeFiles().staleFiles().isEmpty());
    // A problem stays, offers both buttons and has no timer.
    ASSERT_TRUE(controller->hasToast());
    // Two moved paths give 2 MB. The failed path "/Applications/Beta.app" is named by its file
    // name without the extension, followed by the reason.
    EXPECT_EQ(controller->toast()->text, "2 MB moved to Trash. Not moved: Beta. Permission denied.");
    EXPECT_TRUE(controller->toast()->isProblem);
    EXPECT_TRUE(controller->toast()->offersPutBack());
    EXPECT_TRUE(controller->toast()->offersDismiss());
    EXPECT_FALSE(workspacePause.waiting().contains(WorkspaceController::toastDuration));
    // A partial failure still leaves something to put back, so it enters the history like a full
    // success.
    EXPECT_EQ(controller->history().size(), 1);
}

// An application's cache that Junk counted goes with it; put back, Junk counts it again, and the lists
// that lost nothing are not scanned again.
TEST_F(WorkspaceRemovalTest, PuttingBackAnApplicationScansAgainTheFileListsThatLostItsFiles)
{
    const SystemDataItem cache = test::systemDataItem(SystemDataCategory::userCaches,
                                                      path("Library/Caches/com.example.alpha"), 1'500'000);
    const SystemDataItem other = test::systemDataItem(SystemDataCategory::userCaches,
                                                      path("Library/Caches/com.example.other"), 11'000'000);
    publishJunk({cache, other});
    publishOldFiles({test::oldFile(path("Downloads/movie.mov"), 9'000'000, daysAgo(400))});
    publishApps({test::installedApp(QStringLiteral("Alpha"), 100)});
    controller->review(Source::apps);
    processQueuedEvents();
    ASSERT_TRUE(controller->isShowingRequest());
    // The answer names the cache beside the bundle. That is how Junk learns that one of its items
    // is gone, leaving only the other cache in its list.
    appRemoval.reply(moved({QStringLiteral("/Applications/Alpha.app"), cache.url}));
    confirm();
    processQueuedEvents();
    ASSERT_EQ(largeFiles().systemDataItems().size(), 1);
    EXPECT_EQ(largeFiles().systemDataItems().first().url, other.url);

    // The counts are taken after the removal and before the put back, so the checks below measure
    // only the scans the put back causes, whatever publishing and removing have already asked for.
    const qsizetype junkScans = files.systemData.calls();
    const qsizetype oldFileScans = files.staleFiles.calls();
    const qsizetype duplicateScans = files.duplicates.calls();
    const qsizetype appScans = appScan.calls();
    // Junk's next scan finds both caches again. This must be set before the put back, as that
    // starts the scan.
    files.systemData.reply({cache, other});
    controller->putBackNewest();
    processQueuedEvents();
    EXPECT_EQ(files.systemData.calls(), junkScans + 1);
    EXPECT_EQ(largeFiles().systemDataItems().size(), 2);
    EXPECT_EQ(appScan.calls(), appScans + 1);
    // Neither of these lists lost an item to the removal, so their counts must not move, while
    // Junk and the applications are each scanned once more.
    EXPECT_EQ(files.staleFiles.calls(), oldFileScans);
    EXPECT_EQ(files.duplicates.calls(), duplicateScans);
}

// A request carries its own plans. If the move read them from the view model at confirmation, a
// later preparation could make it remove applications that the panel never listed.
TEST_F(WorkspaceRemovalTest, TheMoveCarriesOutThePlansOfTheLinesOnThePanel)
{
    const InstalledAppItem alpha = test::installedApp(QStringLiteral("Alpha"), 200);
    const InstalledAppItem beta = test::installedApp(QStringLiteral("Beta"), 100);
    publishApps({alpha, beta});
    // Nothing cached, so both preparations wait on their searches.
    apps().selectApp(std::nullopt);
    apps().refreshLeftovers();
    // Both applications are ticked once published, so this first toggle unticks Alpha and the
    // second one ticks it again.
    apps().toggleBulkSelection(alpha.id);
    leftovers.hold();
    // The index of the next search. Beta's review makes one search and the review of both makes
    // two, so `first` belongs to the older preparation, and `first + 1` and `first + 2` to the
    // newer.
    const qsizetype first = leftovers.calls();
    controller->review(Source::apps); // Beta alone
    apps().toggleBulkSelection(alpha.id);
    controller->review(Source::apps); // Alpha and Beta
    ASSERT_EQ(leftovers.calls(), first + 3);

    // The older preparation ends first and is shown; the newer then replaces the view model's plans.
    leftovers.finish(first, {});
    processQueuedEvents();
    ASSERT_TRUE(controller->isShowingRequest());
    ASSERT_EQ(controller->request()->items.size(), 1);
    EXPECT_EQ(controller->request()->items.first().path, beta.url);
    leftovers.finish(first + 1, {});
    leftovers.finish(first + 2, {});
    processQueuedEvents();
    // The view model now holds plans for both applications while the panel still lists Beta alone.
    // This is the mismatch the rest of the test depends on.
    ASSERT_EQ(apps().bulkPlans().size(), 2);

    appRemoval.reply(moved({beta.url}));
    confirm();
    processQueuedEvents();
    ASSERT_EQ(appRemoval.calls(), 1);
    const QList<AppRemovalPlan> &plans = std::get<0>(appRemoval.arguments(0));
    // One plan, not the view model's two: the move used those of the request shown.
    ASSERT_EQ(plans.size(), 1);
    EXPECT_EQ(plans.first().bundle.url, beta.url);
}

TEST_F(WorkspaceRemovalTest, ReviewsThatFindNothingShowNothing)
{
    // No applications ticked: an empty preview.
    controller->review(Source::apps);
    processQueuedEvents();
    EXPECT_FALSE(controller->isShowingRequest());
    // Nothing selected among the files.
    publishOldFiles({});
    controller->review(Source::files);
    EXPECT_FALSE(controller->isShowingRequest());
    // Startup is a source for messages and put back, but a review of it brings up no request.
    controller->review(Source::startup);
    EXPECT_FALSE(controller->isShowingRequest());
}

// A shown request is neither replaced nor queued behind, and both confirm and cancel compare ids,
// so a late call meant for another request has no effect on the one on screen.
TEST_F(WorkspaceRemovalTest, APlanArrivingWhileARequestIsShownIsDroppedAndConfirmActsOnlyOnTheShownRequest)
{
    reviewJunk();
    const QString shown = controller->request()->idText();
    publishOldFiles({test::oldFile(path("Downloads/x.bin"), 1, daysAgo(400))});
    controller->review(Source::files);
    EXPECT_EQ(controller->request()->idText(), shown);

    // An id that matches no request: neither call may start a move or close the panel.
    controller->confirm(QStringLiteral("another"), {});
    controller->cancel(QStringLiteral("another"));
    EXPECT_EQ(files.moveToTrash.calls(), 0);
    EXPECT_TRUE(controller->isShowingRequest());
    controller->cancel(shown);
    EXPECT_FALSE(controller->isShowingRequest());
}

TEST_F(WorkspaceRemovalTest, NoResultOnlyClosesThePanel)
{
    // Nothing was prepared in the applications view model, so its move answers nothing.
    const RemovalRequest request{
        .id = QUuid::createUuid(),
        .source = Source::apps,
        .items = {{QUuid::createUuid(), QStringLiteral("Alpha"), QStringLiteral("/Applications/Alpha.app"), 1,
                   QStringLiteral("Application Bundle")}},
        .filePlan = {},
        .appPlans = {}};
    // Called directly with a handmade request, skipping review and confirmation, because a review
    // with no applications ticked would never show one.
    controller->remove(request, {});
    processQueuedEvents();
    EXPECT_FALSE(controller->isShowingRequest());
    EXPECT_FALSE(controller->hasToast());
    EXPECT_TRUE(controller->history().isEmpty());
    // The mark for a move in progress must be released even when there is no result; otherwise the
    // state would go on reporting a move.
    EXPECT_FALSE(state->isMovingItems());
}

TEST_F(WorkspaceRemovalTest, AWorkspaceGoneMidMoveLeavesTheMoveToFinishAndReleaseItsToken)
{
    reviewJunk();
    files.moveToTrash.hold();
    confirm();
    // Destroys the controller while its move is unanswered. From here on only the state and the
    // doubles may be used. The state still reports a move, so that mark does not end with the
    // controller.
    controller.reset();
    EXPECT_TRUE(state->isMovingItems());
    // Finishing the move must neither reach into the destroyed controller nor leave the state
    // marked as moving.
    files.moveToTrash.finish(0, moved({path("Library/Caches/a")}));
    processQueuedEvents();
    EXPECT_FALSE(state->isMovingItems());
}

TEST_F(WorkspaceRemovalTest, FailuresOnlyGiveAProblemMessageWithoutHistory)
{
    reviewJunk();
    QList<TrashOperationFailure> failures;
    for (const char *name : {"a", "b", "c", "d", "e"}) {
        failures << TrashOperationFailure{path("Library/Caches/") + QString::fromUtf8(name),
                                          QStringLiteral("Item no longer exists on disk.")};
    }
    // No path moved, so the freed bytes are 0 and there is nothing restorable. The message then
    // has no "moved to Trash" part, and no put back is offered.
    files.moveToTrash.reply(moved({}, failures));
    confirm();
    processQueuedEvents();
    // The first three names are written out and the rest counted: five failures give a, b, c and 5
    // - 3 = 2 more. The reason they share is given once.
    EXPECT_EQ(controller->toast()->text, "Not moved: a, b, c and 2 more. Item no longer exists on disk.");
    EXPECT_FALSE(controller->toast()->offersPutBack());
    EXPECT_TRUE(controller->history().isEmpty());
    EXPECT_FALSE(controller->showsLonePutBack());
    // Junk drops its dots for items that moved, so a removal in which everything failed must not
    // show them.
    EXPECT_FALSE(controller->dotsFell());
}

TEST_F(WorkspaceRemovalTest, AMessageGoesAfterNineSecondsAndANewerOneStartsItsOwnTime)
{
    Toast first{.id = QUuid::createUuid(),
                .text = QStringLiteral("first"),
                .undo = {},
                .source = Source::files,
                .isProblem = false};
    controller->show(first);
    EXPECT_EQ(workspacePause.waiting(), QList<std::chrono::milliseconds>{WorkspaceController::toastDuration});
    // Same text and source, with only the id changed: the id alone tells the two messages apart.
    Toast second = first;
    second.id = QUuid::createUuid();
    controller->show(second);
    // The first message's timer ended without hiding the second.
    processQueuedEvents();
    EXPECT_EQ(controller->toast(), second);
    // Exactly one timer waits. The first message's was given up, not left to run beside the
    // second's, where it could have hidden the newer message early.
    EXPECT_EQ(workspacePause.waiting(), QList<std::chrono::milliseconds>{WorkspaceController::toastDuration});
    workspacePause.end(WorkspaceController::toastDuration);
    processQueuedEvents();
    EXPECT_FALSE(controller->hasToast());

    Toast problem = first;
    problem.id = QUuid::createUuid();
    problem.isProblem = true;
    controller->show(problem);
    // A problem message starts no timer and stays until it is dismissed by its id.
    EXPECT_TRUE(workspacePause.waiting().isEmpty());
    controller->dismiss(problem.idText());
    EXPECT_FALSE(controller->hasToast());
}

TEST_F(WorkspaceRemovalTest, AHeldMessageStaysAndHasItsWholeTimeOnceLetGo)
{
    const Toast message{.id = QUuid::createUuid(),
                        .text = QStringLiteral("moved"),
                        .undo = {},
                        .source = Source::files,
                        .isProblem = false};
    controller->show(message);
    // Holding gives up the running timer instead of letting it end unheeded, so nothing is left
    // waiting.
    controller->holdToast(message.idText(), true);
    EXPECT_TRUE(workspacePause.waiting().isEmpty());
    // Let go of by a message that left already: nothing changes.
    controller->holdToast(QUuid::createUuid().toString(QUuid::WithoutBraces), false);
    EXPECT_TRUE(workspacePause.waiting().isEmpty());

    // Letting go starts a new timer of the full duration, not of what was left when the hold
    // began.
    controller->holdToast(message.idText(), false);
    EXPECT_EQ(workspacePause.waiting(), QList<std::chrono::milliseconds>{WorkspaceController::toastDuration});
    workspacePause.endAll();
    processQueuedEvents();
    EXPECT_FALSE(controller->hasToast());

    // A problem message has no time to restart.
    Toast problem = message;
    problem.id = QUuid::createUuid();
    problem.isProblem = true;
    controller->show(problem);
    controller->holdToast(problem.idText(), true);
    // Letting go must not give a problem message the timer it never had, or it would vanish
    // unread.
    controller->holdToast(problem.idText(), false);
    EXPECT_TRUE(workspacePause.waiting().isEmpty());
}

TEST_F(WorkspaceRemovalTest, OnlyTheFirstTwentyFourFlyAndTheBinPulsesEvenWithNone)
{
    QList<Flight> flights;
    // Thirty flights with the ids "0" to "29". The first 24 are kept, so the last one in the air
    // is "23".
    for (int index = 0; index < 30; ++index) {
        flights << Flight{
            .id = QString::number(index), .icon = {}, .from = {}, .iconSource = {}, .isFile = false};
    }
    controller->fly(flights);
    ASSERT_EQ(controller->flights().size(), 24);
    EXPECT_EQ(controller->flights().last().id, "23");
    // The flights were given without an icon source, so `fly` has to fill it in.
    EXPECT_FALSE(controller->flights().first().iconSource.isEmpty());

    // The first round follows the flights launched above; the second launches none. Both must go
    // through the same delay and pulse.
    for (const bool withFlights : {true, false}) {
        SCOPED_TRACE(withFlights);
        if (!withFlights) {
            controller->fly({});
        }
        EXPECT_EQ(workspacePause.waiting(),
                  QList<std::chrono::milliseconds>{WorkspaceController::pulseDelay});
        EXPECT_FALSE(controller->binPulse());
        workspacePause.end(WorkspaceController::pulseDelay);
        processQueuedEvents();
        EXPECT_TRUE(controller->binPulse());
        // This timer exists only once the delay has ended, so the two must be ended in this order.
        // Its end also clears the flights.
        workspacePause.end(WorkspaceController::pulseDuration);
        processQueuedEvents();
        EXPECT_FALSE(controller->binPulse());
        EXPECT_TRUE(controller->flights().isEmpty());
    }
}

TEST_F(WorkspaceRemovalTest, MovedFilesFlyFromTheirTilesUnlessMotionIsReduced)
{
    QQuickWindow window;
    // Sets the item in whose coordinates the tiles' frames are measured. The tile is a direct
    // child of it, so its frame is simply its own position and size: (100, 200) and 150 by 180.
    controller->frames()->setSpace(window.contentItem());
    QQuickItem tile(window.contentItem());
    tile.setPosition({100, 200});
    tile.setSize({150, 180});
    // Only the report gets a recorded frame. The movie moves too but has no place to fly from, so
    // it gives no flight.
    controller->frames()->record(path("Downloads/Report.pdf"), &tile);

    for (const bool reduces : {false, true}) {
        SCOPED_TRACE(reduces);
        controller->setReducesMotion(reduces);
        removeOldFiles({path("Downloads/Report.pdf"), path("Downloads/movie.mov")});
        if (reduces) {
            EXPECT_TRUE(controller->flights().isEmpty());
        } else {
            // Only the moved file that had a tile on screen.
            ASSERT_EQ(controller->flights().size(), 1);
            EXPECT_EQ(controller->flights().first().id, path("Downloads/Report.pdf"));
            EXPECT_EQ(controller->flights().first().from, QRectF(100, 200, 150, 180));
            // Plays the flight to its end so that it is gone before the next round, which expects
            // none. The delay comes first, as the pulse's timer starts only after it.
            for (const auto step : {WorkspaceController::pulseDelay, WorkspaceController::pulseDuration}) {
                workspacePause.end(step);
                processQueuedEvents();
            }
        }
        // The dots belong to Junk. Files show none, whether or not motion is reduced.
        EXPECT_FALSE(controller->dotsFell());
    }
}

TEST_F(WorkspaceRemovalTest, PutBackRestoresOnceNewestFirstAndScansItsAreaAgain)
{
    removeOldFiles({path("Downloads/Report.pdf")});
    // A copy, because the next message replaces this one and its id and contents are needed
    // further down.
    const Toast older = *controller->toast();
    controller->startupHelperRemoved(
        QStringLiteral("Sync Helper"),
        QVariant::fromValue(
            TrashedItemGadget({QStringLiteral("/h/agent.plist"), QStringLiteral("/trash/agent.plist")})));
    EXPECT_EQ(controller->toast()->text, "Sync Helper no longer starts with your Mac");
    ASSERT_EQ(controller->history().size(), 2);
    // The history runs from oldest to newest, so the newest removal is its last entry and the one
    // `putBackNewest` takes.
    EXPECT_EQ(controller->history().last().source, Source::startup);

    const qsizetype agentListings = diagnostics.agents.calls();
    controller->putBackNewest();
    processQueuedEvents();
    ASSERT_EQ(putBack.calls(), 1);
    EXPECT_EQ(std::get<0>(putBack.arguments(0)).first().originalURL, "/h/agent.plist");
    EXPECT_EQ(controller->toast()->text, "Back in place. It starts again the next time you log in");
    EXPECT_FALSE(controller->toast()->offersPutBack());
    // Only the area the item came from is looked at again: for a startup helper, that is the
    // listing of agents.
    EXPECT_EQ(diagnostics.agents.calls(), agentListings + 1);
    // The lone button now offers the older removal.
    EXPECT_EQ(controller->history(), QList<Toast>{older});

    const qsizetype oldFileScans = files.staleFiles.calls();
    // Nothing is restored and the one file fails, which turns the message into a problem naming
    // "Report" without its extension.
    putBack.reply({.restored = 0,
                   .failures = {{path("Downloads/Report.pdf"),
                                 QStringLiteral("Something with the same name is already there."), true}}});
    controller->putBack(older.idText());
    // A second activation of the same message finds it gone.
    controller->putBack(older.idText());
    processQueuedEvents();
    EXPECT_EQ(putBack.calls(), 2);
    EXPECT_EQ(controller->toast()->text,
              "Still in the Trash: Report. Something with the same name is already there.");
    EXPECT_TRUE(controller->toast()->isProblem);
    // The old files are scanned again even though nothing was restored.
    EXPECT_GT(files.staleFiles.calls(), oldFileScans);
    // A failed put back does not return to the history, so it is not offered a second time.
    EXPECT_TRUE(controller->history().isEmpty());
    EXPECT_FALSE(state->isMovingItems());
}

TEST_F(WorkspaceRemovalTest, TheLonePutBackShowsBetweenMessagesWithTheNewestText)
{
    removeOldFiles({path("Downloads/Report.pdf")});
    // While the message is up it offers the put back itself, so the lone button stays away.
    EXPECT_FALSE(controller->showsLonePutBack());
    workspacePause.end(WorkspaceController::toastDuration);
    processQueuedEvents();
    EXPECT_TRUE(controller->showsLonePutBack());
    // The help text quotes the message of the newest entry in the history: one path moved, so 1
    // MB.
    EXPECT_EQ(controller->lonePutBackHelp(), "Puts back your last removal: 1 MB moved to Trash");
    controller->putBackNewest();
    processQueuedEvents();
    EXPECT_EQ(controller->toast()->text, "Everything is back where it was");
    workspacePause.end(WorkspaceController::toastDuration);
    processQueuedEvents();
    // That put back emptied the history, so once its message has gone there is nothing left for
    // the lone button to offer.
    EXPECT_FALSE(controller->showsLonePutBack());
}

} // namespace
} // namespace tovrel
