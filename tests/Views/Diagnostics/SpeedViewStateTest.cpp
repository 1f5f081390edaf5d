/*
 * Drives a SpeedViewState directly, without QML, and checks what its rows, texts and services show
 * after taps, new samples and topic changes. The fixture wires the state to a sample view model, a
 * move counter and a receiver for removed helpers. Tests then set a canned reply in a fake
 * service, refresh the view model and read the state back. Two taps with the same id do the work:
 * the first arms the row, the second sends the quit or the removal. Removal results arrive through
 * queued events, so tests run those before they look at the outcome.
 */
#include "Views/Diagnostics/SpeedViewState.h"

#include "ViewModels/Gadgets/TrashedItemGadget.h"
#include "support/ProcessRecords.h"
#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"
#include "support/Views/RecordedSettingsLinks.h"
#include "support/Views/SpeedSample.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace tovrel {
namespace {

using test::idsOf;
using test::processQueuedEvents;
using test::speedGroup;

// Helper rows are identified by the full path of their plist. The first path lies in a user's own
// folder and its row can be removed; the second lies in the folder shared by all users, and taps
// on it do nothing.
const QString updaterId = QStringLiteral("/home/ann/Library/LaunchAgents/com.sketchpad.updater.plist");
const QString licensingId = QStringLiteral("/Library/LaunchAgents/com.vendor.licensing.plist");

// The workspace's side of a removal, as a test sees it.
class RemovalReceiver : public QObject
{
    Q_OBJECT

public:
    // Invokable with a QVariant argument, so it can be called by name through the meta-object. The
    // variant must hold a TrashedItemGadget; with another type value() would give a default-built
    // one, and the tests would then see the wrong paths.
    Q_INVOKABLE void startupHelperRemoved(const QString &name, const QVariant &trashedItem)
    {
        names << name;
        items << trashedItem.value<TrashedItemGadget>().record();
    }

    QStringList names;
    QList<TrashedItem> items;
};

// The page's rules over the Speed sample (Builder and Sketchpad can be quit, Sketchpad by force).
class SpeedViewStateTest : public ::testing::Test
{
protected:
    // The state only holds pointers into the fixture, so a test that replaces or destroys it must
    // keep this wiring in mind.
    SpeedViewStateTest()
    {
        state->setViewModel(&sample.viewModel);
        state->setMoves(&sample.moves);
        state->setRemovalReceiver(&receiver);
    }

    // Setting the reply alone changes nothing on the page: the view model takes up the new
    // processes and groups at refreshSample(). Both lists are handed over together, because
    // whether a group is force quit depends on its processes as well as on the group.
    void publish(QList<ProcessItem> processes, QList<ProcessGroupItem> groups)
    {
        sample.services.processes.reply({std::move(processes), std::move(groups)});
        sample.viewModel.refreshSample();
    }
    // The same two steps for helpers, which have their own service and their own refresh; a new
    // process sample does not bring in a new helper list.
    void publishAgents(QList<LaunchAgentItem> agents)
    {
        sample.services.agents.reply(std::move(agents));
        sample.viewModel.refreshLaunchAgents();
    }

    // Searches the process rows first and then the helpers, as the two kinds of id do not overlap
    // in the sample. A row that is not shown gives an empty string, so comparing with an expected
    // word fails instead of crashing.
    QString buttonOf(const QString &id) const
    {
        for (const ProcessorRow &row : state->busiest()) {
            if (row.id() == id) {
                return row.buttonText();
            }
        }
        for (const HelperRow &row : state->helpers()) {
            if (row.id() == id) {
                return row.buttonText();
            }
        }
        return {};
    }
    // Relies on the updater being the first helper of the sample. It must not be called once the
    // list is empty or the state has been destroyed.
    const HelperRow &updater() const { return state->helpers().first(); }
    const QList<test::FakeDiagnosticsServices::Quit> &quits() const { return sample.services.quits; }
    std::optional<QString> status() const { return sample.viewModel.statusBannerMessage(); }

    // Members are destroyed in reverse order, so the state goes first, while the sample and the
    // receiver it points to are still alive. Keep it declared last.
    test::SpeedSample sample;
    RemovalReceiver receiver;
    // Held by pointer so that a test can end the page early, while a removal is still under way.
    std::unique_ptr<SpeedViewState> state = std::make_unique<SpeedViewState>();
};

// Runs the whole two-tap cycle for a plain quit and for a forced one: idle word, armed with
// nothing sent, then one quit and the idle word again.
TEST_F(SpeedViewStateTest, TheSecondTapQuitsTheGroupOnceAsTheRowShowsIt)
{
    const struct
    {
        const char *group;
        const char *idle;
        bool force;
        // Builder has two processes and both must be in the one quit; Sketchpad has a single
        // process that does not respond, which is why its button starts as a force quit.
        QList<qint32> pids;
    } cases[] = {{"Builder", "Quit", false, {501, 502}}, {"Sketchpad", "Force quit", true, {620}}};
    for (const auto &example : cases) {
        SCOPED_TRACE(example.group);
        const QString id = QString::fromUtf8(example.group);
        // The fake keeps its quits between rounds. Without the clear, the second round would find
        // Builder's quit and fail its check that the first tap sends nothing.
        sample.services.quits.clear();
        EXPECT_EQ(buttonOf(id), example.idle);

        state->tapQuit(id);
        EXPECT_EQ(state->armedId(), id);
        EXPECT_EQ(buttonOf(id), "Confirm");
        EXPECT_TRUE(quits().isEmpty());

        state->tapQuit(id);
        ASSERT_EQ(quits().size(), 1);
        EXPECT_EQ(quits()[0].pids, example.pids);
        // Builds a group with the same pids only to read the start times the sample gives them;
        // the 0 is its processor share, which plays no part here.
        EXPECT_EQ(quits()[0].startTicks, speedGroup(example.group, 0, example.pids).pidStartTicks);
        EXPECT_EQ(quits()[0].force, example.force);
        EXPECT_EQ(state->armedId(), std::nullopt);
        EXPECT_EQ(buttonOf(id), example.idle);
    }
    // Each quit replaces the status text, so after the loop it is the one for Sketchpad, the last
    // case.
    EXPECT_EQ(status(), "Force quit signal sent to Sketchpad (1 process).");
}

// There is a single armed id for process rows and helper rows together, so arming one kind also
// disarms the other.
TEST_F(SpeedViewStateTest, OneRowAtATimeIsArmedAndAGroupNobodyMayQuitIsNever)
{
    state->tapQuit(QStringLiteral("Builder"));
    state->tapQuit(QStringLiteral("Sketchpad"));
    EXPECT_EQ(state->armedId(), "Sketchpad");
    EXPECT_EQ(buttonOf(QStringLiteral("Builder")), "Quit");

    state->tapRemove(updaterId);
    EXPECT_EQ(state->armedId(), updaterId);
    EXPECT_EQ(buttonOf(QStringLiteral("Sketchpad")), "Force quit");

    // Neither the system group nor the licensing helper may be acted on. Tapping them is ignored
    // altogether: it does not arm them, and it does not disarm the updater either.
    state->tapQuit(QStringLiteral("Window Manager"));
    state->tapRemove(licensingId);
    EXPECT_EQ(state->armedId(), updaterId);
    EXPECT_TRUE(quits().isEmpty());
    EXPECT_EQ(sample.services.removal.calls(), 0);
}

// Setting the topic already shown is no change and keeps both the armed row and the status; only a
// different topic clears them.
TEST_F(SpeedViewStateTest, AChangeOfTopicDisarmsAndClearsTheStatusText)
{
    sample.viewModel.setStatusBannerMessage(QStringLiteral("Quit signal sent to Mail (1 process)."));
    state->tapQuit(QStringLiteral("Builder"));
    state->setTopic(SpeedTopic::processor);
    EXPECT_EQ(state->armedId(), "Builder");
    EXPECT_TRUE(state->hasStatus());

    state->setTopic(SpeedTopic::memory);
    EXPECT_EQ(state->armedId(), std::nullopt);
    EXPECT_FALSE(state->hasStatus());
    EXPECT_EQ(state->headline(), "9.7 GB in use");
    // Going back does not bring the arm back: Builder shows its idle word and needs two taps
    // again.
    state->setTopic(SpeedTopic::processor);
    EXPECT_EQ(buttonOf(QStringLiteral("Builder")), "Quit");
    EXPECT_EQ(state->headline(), "Keeping busy");
}

// While its page is hidden the state takes in nothing the view model publishes, as a page that is gone
// would; shown again, it shows the latest sample and helpers at once. Hiding disarms the armed row.
TEST_F(SpeedViewStateTest, AHiddenPageTakesInNoSampleUntilShownAgain)
{
    const ProcessMonitorService::Sample speed = test::speedProcesses();
    state->tapQuit(QStringLiteral("Builder"));
    // Kept as a copy from before hiding, to compare the number of rows after the samples that must
    // go unseen.
    const QList<ProcessorRow> shownRows = state->busiest();
    state->setShown(false);
    EXPECT_EQ(state->armedId(), std::nullopt);

    // The spies start after the page is hidden, so whatever hiding and disarming emit is not
    // counted and every count below must stay at 0.
    QSignalSpy texts(state.get(), &SpeedViewState::textsChanged);
    QSignalSpy rowChanges(state->busiestModel(), &QAbstractItemModel::dataChanged);
    QSignalSpy rowMoves(state->busiestModel(), &QAbstractItemModel::rowsMoved);
    QSignalSpy helperRemovals(state->helpersModel(), &QAbstractItemModel::rowsRemoved);
    QList<ProcessGroupItem> sketchpadFirst = speed.groups;
    // Index 2 is Sketchpad. With 300 it passes Builder's 250, so a state that took the sample in
    // would have to change its order and its first row.
    sketchpadFirst[2].totalCPUPercent = 300;
    publish(speed.processes, sketchpadFirst);
    QList<LaunchAgentItem> withoutUpdater = test::speedAgents();
    withoutUpdater.removeFirst();
    publishAgents(withoutUpdater);
    EXPECT_EQ(texts.count(), 0);
    EXPECT_EQ(rowChanges.count() + rowMoves.count() + helperRemovals.count(), 0);
    EXPECT_EQ(state->busiest().size(), shownRows.size());
    EXPECT_EQ(state->busiest().first().id(), "Builder");
    EXPECT_EQ(state->helpers().first().id(), updaterId);

    state->setShown(true);
    // The waiting sample and the waiting helpers come in together with a single textsChanged.
    // Showing a page that is already shown does nothing, so the count stays at 1 below.
    EXPECT_EQ(texts.count(), 1);
    EXPECT_EQ(state->busiest().first().id(), "Sketchpad");
    EXPECT_NE(state->helpers().first().id(), updaterId);
    state->setShown(true);
    EXPECT_EQ(texts.count(), 1);
}

// A quit armed on one sample never becomes a force quit on the next, nor the other way round: the row
// shows its new word unarmed and the next tap arms it again.
TEST_F(SpeedViewStateTest, AQuitWhoseForceChangesBetweenTheTapsIsDisarmed)
{
    const ProcessMonitorService::Sample speed = test::speedProcesses();
    state->tapQuit(QStringLiteral("Builder"));
    QList<ProcessItem> builderHangs = speed.processes;
    // One hanging process is enough: the first of Builder's two processes turns the button of the
    // whole group into a force quit.
    builderHangs[0].isUnresponsiveSuspected = true;
    publish(builderHangs, speed.groups);
    EXPECT_EQ(state->armedId(), std::nullopt);
    EXPECT_EQ(buttonOf(QStringLiteral("Builder")), "Force quit");
    state->tapQuit(QStringLiteral("Builder"));
    EXPECT_TRUE(quits().isEmpty());
    state->tapQuit(QStringLiteral("Builder"));
    ASSERT_EQ(quits().size(), 1);
    EXPECT_TRUE(quits()[0].force);

    // The next sample starts again from the untouched one, so Builder responds once more and only
    // Sketchpad's process, at index 3, differs from the sample it was first shown with.
    state->tapQuit(QStringLiteral("Sketchpad"));
    QList<ProcessItem> sketchpadResponds = speed.processes;
    sketchpadResponds[3].isUnresponsiveSuspected = false;
    publish(sketchpadResponds, speed.groups);
    EXPECT_EQ(state->armedId(), std::nullopt);
    EXPECT_EQ(buttonOf(QStringLiteral("Sketchpad")), "Quit");
    // Still only Builder's quit from above: Sketchpad's single tap was disarmed and sent nothing.
    EXPECT_EQ(quits().size(), 1);
}

// A row that is no longer shown with its button leaves nothing armed behind, so its return needs two
// taps again.
TEST_F(SpeedViewStateTest, AnArmedRowThatLeavesIsDisarmed)
{
    const ProcessMonitorService::Sample speed = test::speedProcesses();
    state->tapQuit(QStringLiteral("Sketchpad"));
    QList<ProcessGroupItem> sketchpadGone = speed.groups;
    sketchpadGone.removeAt(2);
    publish(speed.processes, sketchpadGone);
    EXPECT_EQ(state->armedId(), std::nullopt);
    // The group returns exactly as it was, so the row looks the same as when it was armed; a
    // forgotten arm would let the single tap below quit it.
    publish(speed.processes, speed.groups);
    EXPECT_EQ(buttonOf(QStringLiteral("Sketchpad")), "Force quit");
    state->tapQuit(QStringLiteral("Sketchpad"));
    EXPECT_TRUE(quits().isEmpty());

    state->tapQuit(QStringLiteral("Builder"));
    QList<ProcessGroupItem> builderProtected = speed.groups;
    // The group stays in the sample but loses its button, which must disarm it just as leaving the
    // list does.
    builderProtected[0].pids.clear();
    builderProtected[0].canUserQuit = false;
    publish(speed.processes, builderProtected);
    EXPECT_EQ(state->armedId(), std::nullopt);

    state->tapRemove(updaterId);
    QList<LaunchAgentItem> withoutUpdater = test::speedAgents();
    withoutUpdater.removeFirst();
    publishAgents(withoutUpdater);
    EXPECT_EQ(state->armedId(), std::nullopt);
    publishAgents(test::speedAgents());
    EXPECT_EQ(buttonOf(updaterId), "Remove");
}

// A sample that re-orders the groups between the two taps updates the figures of an armed list but not
// its order, so the second tap, at the place of the first, quits the armed group. The pointer on the list
// holds it the same way; once nothing holds it, the latest order shows.
TEST_F(SpeedViewStateTest, AnArmedOrHoveredListKeepsItsOrderUntilLetGo)
{
    const ProcessMonitorService::Sample speed = test::speedProcesses();
    const QStringList sampled = {"Builder", "Window Manager", "Sketchpad"};
    ASSERT_EQ(idsOf(state->busiest()), sampled);
    // Index 2 is the last place, Sketchpad's. The test keeps tapping by this place, not by name,
    // as a pointer that does not move would.
    state->tapQuit(state->busiest()[2].id());
    QList<ProcessGroupItem> sketchpadFirst = speed.groups;
    sketchpadFirst[2].totalCPUPercent = 300;
    publish(speed.processes, sketchpadFirst);
    EXPECT_EQ(idsOf(state->busiest()), sampled);
    EXPECT_TRUE(state->busiest()[2].isArmed());
    EXPECT_EQ(state->busiest()[2].percentText(), "300%");
    // The bars keep to the largest share shown.
    EXPECT_DOUBLE_EQ(state->busiest()[2].barFraction(), 1.0);
    // With Sketchpad at 300 as the new largest, Builder's 250 fills 250 / 300, about 0.83 of its
    // bar, although Builder still stands first.
    EXPECT_DOUBLE_EQ(state->busiest()[0].barFraction(), 250.0 / 300.0);

    // The second tap sends the quit and ends the arm, and with it the hold on the order, so the
    // order waiting since the last sample shows without another refresh.
    state->tapQuit(state->busiest()[2].id());
    ASSERT_EQ(quits().size(), 1);
    EXPECT_EQ(quits()[0].pids, (QList<qint32>{620}));
    EXPECT_EQ(idsOf(state->busiest()), (QStringList{"Sketchpad", "Builder", "Window Manager"}));

    state->setListHovered(true);
    // The first sample again: Sketchpad falls to 3% and would be last, but while the pointer is on
    // the list only its figure changes.
    publish(speed.processes, speed.groups);
    EXPECT_EQ(idsOf(state->busiest()), (QStringList{"Sketchpad", "Builder", "Window Manager"}));
    EXPECT_EQ(state->busiest()[0].percentText(), "3%");
    state->setListHovered(false);
    EXPECT_EQ(idsOf(state->busiest()), sampled);

    // A topic that takes the list away takes the pointer's hold with it.
    state->setListHovered(true);
    state->setTopic(SpeedTopic::memory);
    EXPECT_FALSE(state->isListHovered());
}

// The keyboard focus on the list holds its order as the pointer does, until it leaves.
TEST_F(SpeedViewStateTest, AFocusedListKeepsItsOrderUntilTheFocusLeaves)
{
    const ProcessMonitorService::Sample speed = test::speedProcesses();
    const QStringList sampled = {"Builder", "Window Manager", "Sketchpad"};
    ASSERT_EQ(idsOf(state->busiest()), sampled);
    state->setListFocused(true);
    QList<ProcessGroupItem> sketchpadFirst = speed.groups;
    sketchpadFirst[2].totalCPUPercent = 300;
    publish(speed.processes, sketchpadFirst);
    EXPECT_EQ(idsOf(state->busiest()), sampled);
    EXPECT_EQ(state->busiest()[2].percentText(), "300%");
    state->setListFocused(false);
    EXPECT_EQ(idsOf(state->busiest()), (QStringList{"Sketchpad", "Builder", "Window Manager"}));
}

// The members may change between the taps; the quit reaches the processes the row shows at the second
// tap, each by pid and start time, so a pid taken over by another process since is refused.
TEST_F(SpeedViewStateTest, TheQuitCarriesTheIdentitiesOfTheSampleTheRowShows)
{
    state->tapQuit(QStringLiteral("Builder"));
    ProcessMonitorService::Sample next = test::speedProcesses();
    next.processes[1] = test::sampledProcess(503, "Builder", 70);
    next.groups[0] = speedGroup("Builder", 250, {501, 503});
    // Start times go by position with the pids: 77 belongs to 501 and 1503 to 503. Both lists must
    // change together. Builder stays armed, since its id and its kind of quit are unchanged.
    next.groups[0].pidStartTicks = {77, 1503};
    publish(next.processes, next.groups);
    EXPECT_EQ(state->armedId(), "Builder");
    state->tapQuit(QStringLiteral("Builder"));
    ASSERT_EQ(quits().size(), 1);
    EXPECT_EQ(quits()[0].pids, (QList<qint32>{501, 503}));
    EXPECT_EQ(quits()[0].startTicks, (QList<quint64>{77, 1503}));
}

// Follows one removal from the tap to its end: the count of moves rises while it runs and falls
// back to 0, the row waits, and the receiver gets the helper's name with both paths.
TEST_F(SpeedViewStateTest, ARemovalHoldsAMoveClearsTheStatusAndHandsTheItemOn)
{
    // Keeps the removal open until finish() below, so the state in between can be checked. Without
    // it the removal would already have its answer.
    sample.services.removal.hold();
    state->tapRemove(updaterId);
    state->tapRemove(updaterId);
    ASSERT_EQ(sample.services.removal.calls(), 1);
    EXPECT_TRUE(sample.moves.isMoving());
    EXPECT_TRUE(updater().isRemoving());
    EXPECT_EQ(state->armedId(), std::nullopt);

    // The button waits: further taps neither arm it nor start another removal.
    state->tapRemove(updaterId);
    state->tapRemove(updaterId);
    EXPECT_EQ(sample.services.removal.calls(), 1);
    EXPECT_EQ(state->armedId(), std::nullopt);

    const TrashedItem moved{updaterId, QStringLiteral("/home/ann/.local/share/Trash/files/updater.plist")};
    sample.services.removal.finish(0, std::optional<TrashedItem>(moved));
    // The answer reaches the state and the receiver through the event loop; checking before this
    // would find the removal still running.
    processQueuedEvents();
    // The receiver gets the name the row shows, not the id or the file name.
    EXPECT_EQ(receiver.names, QStringList{"Sketchpad"});
    ASSERT_EQ(receiver.items.size(), 1);
    EXPECT_EQ(receiver.items[0].originalURL, moved.originalURL);
    EXPECT_EQ(receiver.items[0].trashURL, moved.trashURL);
    EXPECT_EQ(status(), std::nullopt);
    EXPECT_EQ(sample.moves.count(), 0);
    EXPECT_FALSE(updater().isRemoving());
}

// A failure must undo the same things as a success, the move count and the waiting button, but it
// tells the user through the status text and leaves the receiver alone.
TEST_F(SpeedViewStateTest, AFailedRemovalKeepsItsReasonAndReportsNothing)
{
    sample.services.removal.reply(ServiceError{
        ServiceError::safetyDomain, 1, QStringLiteral("Only your own launch agents can be removed.")});
    state->tapRemove(updaterId);
    state->tapRemove(updaterId);
    processQueuedEvents();
    // The message names the file by the last part of its path, followed by the service's own
    // reason.
    EXPECT_EQ(status(),
              "Could not remove com.sketchpad.updater.plist: Only your own launch agents can be removed.");
    EXPECT_TRUE(receiver.names.isEmpty());
    EXPECT_EQ(sample.moves.count(), 0);
    EXPECT_FALSE(updater().isRemoving());
}

// Destroys the state between the second tap and the answer. What ends the removal must therefore
// not depend on the state: the receiver still hears of it and the move count still goes back to 0.
TEST_F(SpeedViewStateTest, ARemovalOutlivesThePageThatStartedIt)
{
    sample.services.removal.hold();
    state->tapRemove(updaterId);
    state->tapRemove(updaterId);
    state.reset();
    sample.services.removal.finish(0,
                                   std::optional<TrashedItem>(TrashedItem{updaterId, QStringLiteral("/t")}));
    processQueuedEvents();
    EXPECT_EQ(receiver.names, QStringList{"Sketchpad"});
    EXPECT_EQ(status(), std::nullopt);
    EXPECT_EQ(sample.moves.count(), 0);
}

// The receiver is optional: without one the item is handed to nobody, but the count of moves and
// the button are still released.
TEST_F(SpeedViewStateTest, ARemovalWithoutAReceiverStillEnds)
{
    state->setRemovalReceiver(nullptr);
    sample.services.removal.reply(std::optional<TrashedItem>(TrashedItem{updaterId, QStringLiteral("/t")}));
    state->tapRemove(updaterId);
    state->tapRemove(updaterId);
    processQueuedEvents();
    EXPECT_EQ(status(), std::nullopt);
    EXPECT_EQ(sample.moves.count(), 0);
    EXPECT_FALSE(updater().isRemoving());
}

// Through the opener that onboarding and settings use, which tests replace in one place.
TEST_F(SpeedViewStateTest, LoginItemsOpensTheirSettingsLinkThroughTheScreensSharedOpener)
{
    // Must exist before the tap, since it records the links in place of opening them.
    const test::RecordedSettingsLinks links;
    state->openLoginItems();
    EXPECT_EQ(links.links(),
              QStringList{"x-apple.systempreferences:com.apple.LoginItems-Settings.extension"});
}

} // namespace
} // namespace tovrel

#include "SpeedViewStateTest.moc"
