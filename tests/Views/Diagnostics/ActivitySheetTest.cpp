/*
 * Runs the activity sheet's QML page in a window over fake services and checks what a user meets
 * there: placement, keyboard focus, alerts, the status banner, live samples and the lists. A test
 * sets the fakes' replies, then show() builds the view model and the scene, in that order. Clicks
 * and keys go to the window, while prompts are also raised directly on the view model. Results are
 * read from QML items by object name, from the view model and from the fakes' records of quits,
 * removals and calls. The placement arithmetic is also tested alone.
 */
#include "ViewModels/DiagnosticsViewModel.h"
#include "ViewModels/Gadgets/LaunchAgentGadget.h"
#include "ViewModels/MovesInProgress.h"
#include "Views/Components/SheetPlacement.h"
#include "Views/Diagnostics/ActivityListsState.h"
#include "Views/Diagnostics/ConfirmationPrompts.h"
#include "support/FakeDiagnosticsServices.h"
#include "support/LaunchAgentRecords.h"
#include "support/ManualPause.h"
#include "support/ProcessRecords.h"
#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"
#include "support/Views/GuardClock.h"
#include "support/Views/ObjectSearch.h"
#include "support/Views/QmlScene.h"
#include "support/Views/ScreenshotPages.h"

#include <QAccessible>
#include <QPointer>
#include <QQuickItem>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace tovrel {
namespace {

using test::processQueuedEvents;
using test::sampledProcess;

ProcessMonitorService::Sample sampleOf(QList<ProcessItem> processes)
{
    ProcessMonitorService::Sample sample;
    sample.processes = std::move(processes);
    return sample;
}

// A busy sample: groups "G0" to "G11" and processes 1000 to 1089, each using `cpuOf(its number)`.
ProcessMonitorService::Sample busySample(const std::function<double(int)> &cpuOf)
{
    ProcessMonitorService::Sample sample;
    // 90 processes are more than the 80 rows the table shows, and 12 groups more than the eight
    // tiles of a board, so a new sample can push a row or tile out.
    for (int number = 0; number < 90; ++number) {
        const QByteArray name = "proc" + QByteArray::number(number);
        sample.processes.append(sampledProcess(1000 + number, name.constData(), cpuOf(number)));
    }
    for (int number = 0; number < 12; ++number) {
        ProcessGroupItem group;
        group.id = group.name = QStringLiteral("G%1").arg(number);
        group.processCount = 1;
        group.totalCPUPercent = cpuOf(number);
        // Memory grows with the number whatever cpuOf gives, so one sample differs from the next
        // only in its CPU figures.
        group.totalMemoryBytes = static_cast<quint64>(number + 1) * 1'000'000;
        group.canUserQuit = true;
        group.pids = {1000 + number};
        sample.groups.append(group);
    }
    return sample;
}

// The row or tile an item belongs to: its nearest ancestor named "tile:…" or "process:…".
QString rowOf(const QQuickItem *item)
{
    // The search starts at the item itself. A null item gives an empty string, so loops can ask
    // about the focused item even when nothing has the focus.
    for (; item; item = item->parentItem()) {
        if (item->objectName().startsWith(QStringLiteral("tile:")) ||
            item->objectName().startsWith(QStringLiteral("process:"))) {
            return item->objectName();
        }
    }
    return {};
}

// The sheet over a window, on a view model of fake services that has published one sample: tool
// (pid 300) and helper (pid 200).
class ActivitySheetTest : public ::testing::Test, protected test::FakeDiagnosticsServices
{
protected:
    ActivitySheetTest()
    {
        // Default replies, set before any show(). A test that wants other data replaces them
        // before its own show(), which takes the first sample.
        processes.reply(sampleOf({sampledProcess(300, "tool"), sampledProcess(200, "helper")}));
        agents.reply({test::userLaunchAgent("com.example.helper")});
    }

    // Shows the window with the sheet open (or not), once the view model has published its sample.
    void show(QSize window = {1200, 780}, bool opensSheet = true)
    {
        // show() may run several times in one test. The old scene has to go first, because its
        // items are bound to the view model replaced on the next line.
        scene.reset();
        // The view model gets its services here, so a test that swaps one in diagnosticsSeams must
        // do so before show().
        viewModel = std::make_unique<DiagnosticsViewModel>(
            diagnosticsSeams, moves, DiagnosticsViewModel::WindowVisibility(), pause.pause());
        // Sample and agents are taken in before the scene is built, so the page has its rows from
        // the start.
        viewModel->refreshSample();
        viewModel->refreshLaunchAgents();
        // Forgets the calls made by the two refreshes above, so that later checks count only what
        // the page and the test cause.
        calls.clear();
        scene = std::make_unique<test::QmlScene>(
            test::testViewsQml(QStringLiteral("ActivitySheetPage.qml")), window,
            QVariantMap{{QStringLiteral("viewModel"), QVariant::fromValue(viewModel.get())},
                        {QStringLiteral("opensSheet"), opensSheet},
                        {QStringLiteral("width"), window.width()},
                        {QStringLiteral("height"), window.height()}});
        if (opensSheet) {
            EXPECT_TRUE(QTest::qWaitFor([this] { return isOpen("activitySheet"); }));
        }
    }

    QObject *popup(const char *name) const { return scene->object(QString::fromLatin1(name)); }
    // The item that shows a popup.
    QQuickItem *popupItem(const char *name) const { return content(name)->parentItem(); }
    // Its content, which assistive technologies see as the dialog.
    QQuickItem *content(const char *name) const
    {
        // A popup in Qt Quick Controls is not an item itself, so position, focus and accessibility
        // are asked of its content item or of that item's parent.
        return popup(name)->property("contentItem").value<QQuickItem *>();
    }
    // "opened" becomes true only when the enter transition has ended, while "visible" stays true
    // until the exit transition has. Waiting for an open alert therefore uses the first, and
    // waiting for a closed one the second.
    bool isOpen(const char *name) const { return popup(name)->property("opened").toBool(); }
    bool isShown(const char *name) const { return popup(name)->property("visible").toBool(); }
    bool waitUntilHidden(const char *name) const
    {
        return QTest::qWaitFor([this, name] { return !isShown(name); });
    }
    bool waitUntilOpen(const char *name) const
    {
        return QTest::qWaitFor([this, name] { return isOpen(name); });
    }
    // A control of one of the popups (its alerts name their buttons alike).
    QQuickItem *control(const char *popupName, const char *name) const
    {
        return qobject_cast<QQuickItem *>(test::findObject(popup(popupName), QString::fromLatin1(name)));
    }
    QString text(const char *popupName, const char *name) const
    {
        const QQuickItem *item = control(popupName, name);
        // A control that is not found reads as empty text, so the comparison fails with both texts
        // in its message instead of the test crashing.
        return item ? item->property("text").toString() : QString();
    }
    void press(Qt::Key key) const { QTest::keyClick(scene->window(), key); }
    // The view model takes in the next sample, as live monitoring does every two seconds.
    void publish(const ProcessMonitorService::Sample &sample)
    {
        // The steps depend on each other: the reply must be there before the refresh asks, queued
        // signals must run before the scene settles, and only then do the items show the new
        // sample.
        processes.reply(sample);
        viewModel->refreshSample();
        processQueuedEvents();
        scene->settle();
    }
    QQuickItem *focused() const { return scene->window()->activeFocusItem(); }
    // Presses a control of the page from the keyboard, wherever the page is scrolled.
    void activate(QQuickItem *item) const
    {
        // A fatal assertion leaves only this helper; the calling test goes on after it.
        ASSERT_NE(item, nullptr);
        // Tab as the reason makes Qt Quick Controls treat the focus as coming from the keyboard,
        // which turns on the visualFocus some tests check. Space then presses the control without
        // needing a position on screen.
        item->forceActiveFocus(Qt::TabFocusReason);
        press(Qt::Key_Space);
    }
    QQuickItem *pageItem(const QString &name) const
    {
        // Gives null once the item has gone, which is how tests check that a row was taken away.
        return qobject_cast<QQuickItem *>(test::findObject(popup("activitySheet"), name));
    }
    QQuickItem *inside(const QString &parentName, const char *name) const
    {
        return qobject_cast<QQuickItem *>(test::findObject(pageItem(parentName), QString::fromLatin1(name)));
    }

    void raiseQuitPrompt(qint32 pid, const char *name, bool force, quint64 startTicks)
    {
        // Leaves the kind of prompt a row's Quit button would, but needs no row, so a test can ask
        // about a process that is in no sample.
        viewModel->setPendingQuitPrompt(QVariantMap{{QStringLiteral("pid"), pid},
                                                    {QStringLiteral("name"), QString::fromUtf8(name)},
                                                    {QStringLiteral("force"), force},
                                                    {QStringLiteral("startTicks"), startTicks}});
    }
    void raiseGroupPrompt()
    {
        // Pids and start ticks are matched by position, 300 with 1300 and 200 with 1200.
        viewModel->setPendingQuitGroupPrompt(
            QVariantMap{{QStringLiteral("pids"), QVariant::fromValue(QList<qint32>{300, 200})},
                        {QStringLiteral("name"), QStringLiteral("Builder")},
                        {QStringLiteral("force"), false},
                        {QStringLiteral("pidStartTicks"), QVariant::fromValue(QList<quint64>{1300, 1200})}});
    }
    void raiseAgentPrompt()
    {
        viewModel->setPendingTrashAgent(
            QVariant::fromValue(LaunchAgentGadget(test::userLaunchAgent("com.example.helper"))));
    }
    bool noPromptPending() const
    {
        // All three kinds are checked together, so a prompt left behind by another alert is
        // noticed too.
        return !viewModel->pendingQuitPrompt().isValid() && !viewModel->pendingQuitGroupPrompt().isValid() &&
               !viewModel->pendingTrashAgent().isValid();
    }

    // Kept as a member and not passed straight on, so that a test can replace one service before
    // show().
    DiagnosticsSeams diagnosticsSeams = seams();
    test::ManualPause pause;
    MovesInProgress moves;
    std::unique_ptr<DiagnosticsViewModel> viewModel;
    // Declared last and so destroyed first: the scene is bound to the view model above it, which
    // must outlive it.
    std::unique_ptr<test::QmlScene> scene;
};

TEST_F(ActivitySheetTest, IsCentredAtItsSizeAndNeverLargerThanTheWindow)
{
    show();
    const auto *sheet = popupItem("activitySheet");
    ASSERT_NE(sheet, nullptr);
    // The window leaves (1200 - 1000) / 2 = 100 at the sides and (780 - 660) / 2 = 60 above and
    // below.
    EXPECT_EQ(sheet->size(), QSizeF(1000, 660));
    EXPECT_EQ(sheet->mapToScene(QPointF(0, 0)), QPointF(100, 60));
    EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().join('\n').toStdString();

    // 980 is narrower than the sheet's 1000, so the width gives way, while 700 still has room for
    // the full height of 660.
    show({980, 700});
    sheet = popupItem("activitySheet");
    EXPECT_EQ(sheet->size(), QSizeF(980, 660));
}

TEST(SheetPlacement, CentresOnTheContentAreaOnWholePointsAndNeverOutgrowsIt)
{
    // The frame is centred within the area, including its offset: an area from y 24, 700 high,
    // puts the sheet at 24 + (700 - 660) / 2 = 44. For 1201 by 781 the halves 100.5 and 60.5 round
    // up to 101 and 61. An area smaller than the sheet is filled exactly.
    const struct
    {
        const char *window;
        QRectF area;
        QRectF frame;
    } cases[] = {
        {"plain", {0, 0, 1200, 780}, {100, 60, 1000, 660}},
        {"below a menu bar 40 high", {0, 40, 1200, 780}, {100, 100, 1000, 660}},
        {"narrower than the sheet", {0, 24, 980, 700}, {0, 44, 980, 660}},
        {"half points round", {0, 0, 1201, 781}, {101, 61, 1000, 660}},
        {"smaller both ways", {0, 30, 800, 500}, {0, 30, 800, 500}},
    };
    for (const auto &[window, area, frame] : cases) {
        EXPECT_EQ(SheetPlacement::frame(area, {1000, 660}), frame) << window;
    }
}

TEST_F(ActivitySheetTest, ItsControlsTakeTheDarkPalette)
{
    show();
    // Read from a control inside the sheet and not from the sheet itself, so the test shows that
    // the palette is handed down.
    const QObject *palette =
        control("activitySheet", "activityScrollBar")->property("palette").value<QObject *>();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(test::sameColour(test::colour(palette->property("window")), QColor(0x12, 0x15, 0x1B)));
    EXPECT_TRUE(test::sameColour(test::colour(palette->property("text")), QColor::fromRgbF(1, 1, 1, 0.85F)));
    EXPECT_TRUE(test::sameColour(test::colour(palette->property("dark")), QColor::fromRgbF(1, 1, 1, 0.55F)));
}

TEST_F(ActivitySheetTest, AssistiveTechnologiesCallItAllActivity)
{
    show();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(content("activitySheet"));
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("All activity"));
    EXPECT_EQ(accessible->role(), QAccessible::Dialog);
}

TEST_F(ActivitySheetTest, DoneReturnAndEscapeCloseIt)
{
    const std::function<void()> closers[] = {
        [this] { scene->click(control("activitySheet", "doneButton")); },
        [this] { press(Qt::Key_Return); },
        [this] { press(Qt::Key_Escape); },
    };
    for (const auto &close : closers) {
        // Each way of closing leaves the sheet closed, so every round builds a fresh one.
        show();
        close();
        EXPECT_TRUE(waitUntilHidden("activitySheet"));
    }
}

// Opened from the keyboard, the sheet's dialog node takes the focus, so a screen reader says what opened
// and the keys act in it; closed, the sheet hands the focus back to the button that opened it.
TEST_F(ActivitySheetTest, ItsDialogTakesTheFocusWhenOpenedAndHandsItBackWhenClosed)
{
    // The sheet starts closed so that a button has the focus when it opens; only then is there
    // something to hand the focus back to.
    show({1200, 780}, false);
    QQuickItem *opener = scene->item("opener");
    activate(opener);
    ASSERT_TRUE(waitUntilOpen("activitySheet"));
    QQuickItem *focused = scene->window()->activeFocusItem();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused, content("activitySheet")) << "the focus is on " << focused->metaObject()->className();
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntilHidden("activitySheet"));
    EXPECT_TRUE(opener->hasActiveFocus());
}

TEST_F(ActivitySheetTest, NoPromptOutlivesTheSheet)
{
    show();
    raiseQuitPrompt(300, "tool", false, 1300);
    ASSERT_TRUE(waitUntilOpen("quitProcessAlert"));
    // Closed from QML while the alert is up, without an answer. If the prompt stayed pending, the
    // sheet opened again below would ask about an old process.
    scene->evaluate(QStringLiteral("sheet.close()"));
    EXPECT_TRUE(waitUntilHidden("activitySheet"));
    EXPECT_TRUE(waitUntilHidden("quitProcessAlert"));
    EXPECT_TRUE(noPromptPending());

    scene->evaluate(QStringLiteral("sheet.open()"));
    ASSERT_TRUE(waitUntilOpen("activitySheet"));
    EXPECT_FALSE(isShown("quitProcessAlert"));
    // Closing the sheet counts as a refusal: the quit service was not called.
    EXPECT_TRUE(quits.isEmpty());
}

TEST_F(ActivitySheetTest, EachPromptOpensItsAlertAndCancelOrEscapeClearsIt)
{
    show();
    const auto cases = {
        std::pair{"quitProcessAlert", std::function([this] { raiseQuitPrompt(300, "tool", false, 1300); })},
        std::pair{"quitGroupAlert", std::function([this] { raiseGroupPrompt(); })},
        std::pair{"trashAgentAlert", std::function([this] { raiseAgentPrompt(); })},
    };
    // Each alert is raised twice, once for Cancel and once for Escape. The second round works only
    // if the first really cleared the prompt.
    for (const auto &[alert, raise] : cases) {
        SCOPED_TRACE(alert);
        raise();
        ASSERT_TRUE(waitUntilOpen(alert));
        // It opens on Cancel.
        EXPECT_TRUE(control(alert, "alertCancel")->hasActiveFocus());
        scene->click(control(alert, "alertCancel"));
        EXPECT_TRUE(waitUntilHidden(alert));
        EXPECT_TRUE(noPromptPending());

        // Asked again, it opens again; Escape closes the alert only.
        raise();
        ASSERT_TRUE(waitUntilOpen(alert));
        press(Qt::Key_Escape);
        EXPECT_TRUE(waitUntilHidden(alert));
        EXPECT_TRUE(noPromptPending());
        EXPECT_TRUE(isShown("activitySheet"));
    }
    EXPECT_TRUE(quits.isEmpty());
    EXPECT_EQ(removal.calls(), 0);
}

TEST_F(ActivitySheetTest, AlertsSayWhatTheirPromptAsksAndFollowAReplacedPrompt)
{
    show();
    // No sample has this process, and its start ticks play no part in the text. A pid of five
    // digits also shows that it is written without a thousands separator.
    raiseQuitPrompt(12345, "Sketchpad", false, 13345);
    ASSERT_TRUE(waitUntilOpen("quitProcessAlert"));
    EXPECT_EQ(text("quitProcessAlert", "alertTitle"), QStringLiteral("Quit Process?"));
    EXPECT_EQ(text("quitProcessAlert", "alertMessage"),
              QStringLiteral("Send a clean quit request to Sketchpad (PID 12345)?"));
    EXPECT_EQ(text("quitProcessAlert", "alertAction"), QStringLiteral("Quit"));

    // The prompt is replaced while the alert stays open, and the texts are read with no wait
    // between, so they must follow the new prompt at once. The accessible name has to change with
    // the title, or a screen reader would announce the milder question.
    raiseQuitPrompt(620, "Sketchpad", true, 1620);
    EXPECT_EQ(text("quitProcessAlert", "alertTitle"), QStringLiteral("Force Quit Process?"));
    EXPECT_EQ(text("quitProcessAlert", "alertAction"), QStringLiteral("Force Quit"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(content("quitProcessAlert"))->text(QAccessible::Name),
              QStringLiteral("Force Quit Process?"));
}

TEST_F(ActivitySheetTest, ConfirmingQuitsOnceWithThePromptsIdentity)
{
    show();
    raiseQuitPrompt(300, "tool", true, 1300);
    ASSERT_TRUE(waitUntilOpen("quitProcessAlert"));
    scene->click(control("quitProcessAlert", "alertAction"));
    EXPECT_TRUE(waitUntilHidden("quitProcessAlert"));
    // The quit reaches the service once, with the pid, start ticks and force flag that the prompt
    // carried, not with values looked up again at the time of the click.
    ASSERT_EQ(quits.size(), 1);
    EXPECT_EQ(quits[0].pids, QList<qint32>{300});
    EXPECT_EQ(quits[0].startTicks, QList<quint64>{1300});
    EXPECT_TRUE(quits[0].force);
    EXPECT_EQ(viewModel->statusBannerMessage(), QStringLiteral("Force quit signal sent to tool (PID 300)."));
    EXPECT_TRUE(noPromptPending());

    raiseGroupPrompt();
    ASSERT_TRUE(waitUntilOpen("quitGroupAlert"));
    EXPECT_EQ(text("quitGroupAlert", "alertAction"), QStringLiteral("Quit Builder"));
    scene->click(control("quitGroupAlert", "alertAction"));
    EXPECT_TRUE(waitUntilHidden("quitGroupAlert"));
    ASSERT_EQ(quits.size(), 2);
    EXPECT_EQ(quits[1].pids, (QList<qint32>{300, 200}));
    EXPECT_EQ(quits[1].startTicks, (QList<quint64>{1300, 1200}));
    EXPECT_FALSE(quits[1].force);
    EXPECT_EQ(viewModel->statusBannerMessage(), QStringLiteral("Quit signal sent to Builder (1 process)."));
    EXPECT_TRUE(noPromptPending());
}

TEST_F(ActivitySheetTest, AQuitRaisedOnAnOlderSampleDoesNotReachTheProcessThatTookItsId)
{
    // As the process monitor does: only the process the latest sample showed under the id is signalled.
    QList<qint32> signalled;
    // Replaced before show(), which passes the services to the view model. The lambda reads
    // viewModel only when called, by which time show() has made it. A process counts only if both
    // pid and start ticks match.
    diagnosticsSeams.terminateProcess = [this, &signalled](qint32 pid, quint64 startTicks, bool) {
        for (const ProcessItem &process : viewModel->snapshot().processes) {
            if (process.pid == pid && process.startTicks == startTicks) {
                signalled.append(pid);
                return true;
            }
        }
        return false;
    };
    show();
    raiseQuitPrompt(300, "tool", false, 1300);
    ASSERT_TRUE(waitUntilOpen("quitProcessAlert"));
    // Meanwhile tool ended and another process took its id.
    ProcessItem newcomer = sampledProcess(300, "newcomer");
    // The id is 300 again, but the start is 7000 and the prompt still holds 1300, so the match
    // fails and the service answers false.
    newcomer.startTicks = 7000;
    processes.reply(sampleOf({newcomer}));
    viewModel->refreshSample();

    // The click lands after the sample changed, while the alert still names tool. Nothing may be
    // signalled, and the banner must report the failure under the name the user was asked about.
    scene->click(control("quitProcessAlert", "alertAction"));
    EXPECT_TRUE(signalled.isEmpty());
    EXPECT_EQ(
        viewModel->statusBannerMessage(),
        QStringLiteral("Could not terminate tool (PID 300). It may require elevated privileges or already "
                       "exited."));
    scene->settle();
    EXPECT_EQ(text("activitySheet", "statusText"), *viewModel->statusBannerMessage());
}

TEST_F(ActivitySheetTest, TheRemovalAlertClosesAtOnceAndTheBannerShowsTheResultWhenItEnds)
{
    show();
    // The removal stays unfinished until finish() below, which opens a gap in which the alert must
    // already be gone and no result shown.
    removal.hold();
    raiseAgentPrompt();
    ASSERT_TRUE(waitUntilOpen("trashAgentAlert"));
    scene->click(control("trashAgentAlert", "alertAction"));
    // Checked right after the click with no wait: the prompt is cleared when the removal starts,
    // not when it ends.
    EXPECT_TRUE(noPromptPending());
    EXPECT_TRUE(waitUntilHidden("trashAgentAlert"));
    ASSERT_EQ(removal.calls(), 1);
    EXPECT_EQ(std::get<0>(removal.arguments(0)).label, QStringLiteral("com.example.helper"));
    // A quit of the application waits for the removal.
    EXPECT_GT(moves.count(), 0);
    EXPECT_FALSE(viewModel->statusBannerMessage().has_value());

    // Ends the first removal with the place the file came from and the place it went to in the
    // Trash. The banner then names the file, not the agent's label.
    removal.finish(0, std::optional<TrashedItem>(
                          TrashedItem{"/home/ann/Library/LaunchAgents/com.example.helper.plist",
                                      "/home/ann/.local/share/Trash/files/com.example.helper.plist"}));
    // The result comes back through the event loop, and only then does the count of moves in
    // progress fall to zero.
    processQueuedEvents();
    EXPECT_EQ(moves.count(), 0);
    scene->settle();
    EXPECT_TRUE(control("activitySheet", "statusBanner")->isVisible());
    EXPECT_EQ(text("activitySheet", "statusText"),
              QStringLiteral("Unloaded and moved 'com.example.helper.plist' to Trash."));
}

// The click that raised an alert, doubled, lands on its action: the first half second takes no click and
// no key, and a click after it works.
TEST_F(ActivitySheetTest, AnAlertTakesNoClickNorKeyForItsFirstHalfSecond)
{
    using namespace std::chrono_literals;
    // Time for the guard passes only through advance(), so the test does not depend on how fast it
    // runs. It is set up before show(), ahead of any alert.
    test::ManualGuardClock clock;
    show();
    removal.hold();
    const std::pair<const char *, std::function<void()>> alerts[] = {
        {"quitProcessAlert", [this] { raiseQuitPrompt(300, "tool", false, 1300); }},
        {"quitGroupAlert", [this] { raiseGroupPrompt(); }},
        {"trashAgentAlert", [this] { raiseAgentPrompt(); }},
    };
    for (const auto &[alert, raise] : alerts) {
        SCOPED_TRACE(alert);
        // Quits and removals are added together, so one figure serves all three alerts, whichever
        // service their action calls.
        const qsizetype answered = quits.size() + removal.calls();
        raise();
        ASSERT_TRUE(waitUntilOpen(alert));
        // 300 ms is inside the half second, so both the click on the action and Escape must be
        // ignored and the alert must stay.
        clock.advance(300ms);
        scene->click(control(alert, "alertAction"));
        press(Qt::Key_Escape);
        EXPECT_TRUE(isShown(alert));
        EXPECT_EQ(quits.size() + removal.calls(), answered);

        // 300 + 250 = 550 ms, just past the limit, so the same click now counts, and exactly once.
        clock.advance(250ms);
        scene->click(control(alert, "alertAction"));
        EXPECT_TRUE(waitUntilHidden(alert));
        EXPECT_EQ(quits.size() + removal.calls(), answered + 1);
    }
}

TEST_F(ActivitySheetTest, ReturnWithAnAlertUpPressesItsFocusedCancelNeverQuitNorDone)
{
    // The main Return key and Enter on the keypad are different keys in Qt, so both are tried,
    // each on a fresh sheet.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        show();
        raiseQuitPrompt(300, "tool", false, 1300);
        ASSERT_TRUE(waitUntilOpen("quitProcessAlert"));
        ASSERT_EQ(scene->window()->activeFocusItem(), control("quitProcessAlert", "alertCancel"));
        press(key);
        processQueuedEvents();
        EXPECT_TRUE(waitUntilHidden("quitProcessAlert"));
        EXPECT_TRUE(quits.isEmpty());
        // Return also closes the sheet when no alert is up. With one open, the key must stop at
        // the alert and not press Done as well.
        EXPECT_TRUE(isOpen("activitySheet"));
    }
}

TEST_F(ActivitySheetTest, TheBannerShowsTheStatusUntilDismissed)
{
    show();
    scene->settle();
    // With no message the banner is hidden but still exists, so it can be found and asked.
    EXPECT_FALSE(control("activitySheet", "statusBanner")->isVisible());
    viewModel->setStatusBannerMessage(QStringLiteral("Quit signal sent to tool (PID 300)."));
    scene->settle();
    EXPECT_TRUE(control("activitySheet", "statusBanner")->isVisible());
    EXPECT_EQ(text("activitySheet", "statusText"), QStringLiteral("Quit signal sent to tool (PID 300)."));
    scene->click(control("activitySheet", "dismissStatus"));
    // Dismissing has to clear the message in the view model; hiding only the banner would leave
    // the old text to come back.
    EXPECT_FALSE(viewModel->statusBannerMessage().has_value());
    EXPECT_FALSE(control("activitySheet", "statusBanner")->isVisible());
}

TEST_F(ActivitySheetTest, TabReachesEveryControlOfTheSheetAndStaysInIt)
{
    show();
    // A message is set so that the banner's Dismiss button is among the controls Tab must reach.
    viewModel->setStatusBannerMessage(QStringLiteral("Quit signal sent to tool (PID 300)."));
    scene->settle();
    QStringList reached;
    // Stops at Done, the last control, or after 60 steps, so a focus that never arrives there
    // fails the checks and does not hang the test.
    while (reached.size() < 60 && (reached.isEmpty() || reached.last() != QStringLiteral("Done"))) {
        press(Qt::Key_Tab);
        reached << QAccessible::queryAccessibleInterface(scene->window()->activeFocusItem())
                       ->text(QAccessible::Name);
    }
    // One more Tab after Done must wrap round to the first control and not leave the sheet for the
    // page beneath.
    press(Qt::Key_Tab);
    reached
        << QAccessible::queryAccessibleInterface(scene->window()->activeFocusItem())->text(QAccessible::Name);
    EXPECT_EQ(reached.mid(0, 4), (QStringList{"Live (2s)", "Refresh", "Dismiss", "By App"}));
    for (const char *name :
         {"All Processes", "Search process, role, or PID…", "Sort", "Descending", "CPU %", "Process & Role",
          "Quit helper (PID 200)", "Force Quit helper (PID 200)", "Reveal helper (PID 200)"}) {
        EXPECT_TRUE(reached.contains(QString::fromUtf8(name))) << name;
    }
    EXPECT_FALSE(reached.contains(QStringLiteral("Single PID"))) << "only the chosen segment takes Tab";
    EXPECT_EQ(reached.mid(reached.size() - 2), (QStringList{"Done", "Live (2s)"}));
}

// A sample that takes the focused tile out of the top eight, or the focused row past the table's 80,
// changes their figures only: the same control keeps the focus. Once the focus leaves, the boards show
// the sample's order.
TEST_F(ActivitySheetTest, AFocusedTileOrRowKeepsItsControlAndTheFocusAcrossSamples)
{
    // CPU falls as the number rises, so G0 to G7 are the eight tiles and processes 1000 to 1079
    // the 80 rows. G7 and 1079 are each the last one shown.
    processes.reply(busySample([](int number) { return 200.0 - number; }));
    show();
    const auto cpuTile = [this](const char *key) {
        return qobject_cast<QQuickItem *>(test::findObject(
            pageItem(QStringLiteral("cpuBoard")), QStringLiteral("tile:") + QString::fromLatin1(key)));
    };
    // A QPointer becomes null when its item is destroyed, so it tells the same control from a new
    // one built in its place.
    QPointer<QQuickItem> reveal =
        qobject_cast<QQuickItem *>(test::findObject(cpuTile("G7"), QStringLiteral("reveal")));
    ASSERT_NE(reveal, nullptr);
    reveal->forceActiveFocus(Qt::TabFocusReason);
    // G7 falls to 0 and every other group is above it, so by the sample's order it would leave the
    // board. The focus inside keeps it there with its new figure.
    publish(busySample([](int number) { return number == 7 ? 0.0 : 100.0 + number; }));
    ASSERT_FALSE(reveal.isNull()) << "the tile stays";
    EXPECT_EQ(focused(), reveal.data());
    EXPECT_EQ(rowOf(reveal), QStringLiteral("tile:G7"));
    EXPECT_EQ(cpuTile("G7")->property("metricText").toString(), QStringLiteral("0.0%"));

    QPointer<QQuickItem> quit = inside(QStringLiteral("process:1079"), "quit");
    ASSERT_NE(quit, nullptr);
    // Moving the focus to the table releases the boards, so G7 now goes, while the table begins to
    // hold its own order.
    quit->forceActiveFocus(Qt::TabFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([&] { return cpuTile("G7") == nullptr; }))
        << "the boards take the latest order once left";
    // At 0 % process 1079 ranks last of 90, well past the 80 rows, and only the focus keeps its
    // row.
    publish(busySample([](int number) { return number == 79 ? 0.0 : 100.0 + number; }));
    ASSERT_FALSE(quit.isNull()) << "the row stays";
    EXPECT_EQ(focused(), quit.data());
    EXPECT_EQ(rowOf(quit), QStringLiteral("process:1079"));
    EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().join('\n').toStdString();
}

// Live on, a new sample between any two Tabs: the walk goes on from where it is, through the boards
// whose leaders change each time, to the process table, and never starts again at "Live".
TEST_F(ActivitySheetTest, TabWalksFromLiveToTheTableWhileSamplesArrive)
{
    processes.reply(busySample([](int number) { return 200.0 - number; }));
    show();
    control("activitySheet", "liveSwitch")->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(viewModel->isLiveMonitoring());
    QStringList reached;
    // The limit of 150 steps makes a walk that keeps being thrown back end in a failure and not in
    // an endless loop.
    for (int step = 1; step <= 150 && !rowOf(focused()).startsWith(QStringLiteral("process:")); ++step) {
        press(Qt::Key_Tab);
        reached << QAccessible::queryAccessibleInterface(focused())->text(QAccessible::Name);
        // Each sample a different eight lead.
        publish(busySample([step](int number) { return 100.0 + (number * 7 + step * 5) % 90; }));
    }
    EXPECT_TRUE(rowOf(focused()).startsWith(QStringLiteral("process:"))) << reached.join(", ").toStdString();
    // Tabs are recorded only after the start on the switch, so its name in the list would mean the
    // walk went back to the beginning.
    EXPECT_FALSE(reached.contains(QStringLiteral("Live (2s)"))) << reached.join(", ").toStdString();
}

// The first Tab into a leaderboard lands on its leader, far below the header: the page scrolls to it, and
// it stays in view while the next sample would make it the last of eight.
TEST_F(ActivitySheetTest, ATileReachedByTabIsScrolledIntoViewAndStaysThereAcrossASample)
{
    processes.reply(busySample([](int number) { return 200.0 - number; }));
    show();
    control("activitySheet", "refreshButton")->forceActiveFocus(Qt::TabFocusReason);
    for (int tabs = 0; tabs < 10 && !rowOf(focused()).startsWith(QStringLiteral("tile:")); ++tabs) {
        press(Qt::Key_Tab);
    }
    ASSERT_EQ(rowOf(focused()), QStringLiteral("tile:G0"));
    const QQuickItem *scroller = pageItem(QStringLiteral("activityScroller"));
    const auto expectInView = [&](const char *when) {
        const QQuickItem *item = focused();
        ASSERT_NE(item, nullptr) << when;
        // The control's rectangle is put into the scroller's own coordinates, where in view means
        // between 0 and the scroller's height.
        const QRectF shown = item->mapRectToItem(scroller, QRectF(0, 0, item->width(), item->height()));
        EXPECT_GE(shown.top(), 0) << when;
        EXPECT_LE(shown.bottom(), scroller->height()) << when;
    };
    scene->settle();
    expectInView("reached");
    // G1 to G7 get 180 down to 60 %, G0 gets 50 and G8 only 40, so G0 would be the eighth tile.
    // Moved there, it would take the focus out of view.
    publish(busySample([](int number) { return number == 0 ? 50.0 : 200.0 - number * 20; }));
    expectInView("after a sample");
    EXPECT_EQ(rowOf(focused()), QStringLiteral("tile:G0"));
}

TEST_F(ActivitySheetTest, RefreshWhilePausedTakesOneSampleThenOneAgentReload)
{
    show();
    QQuickItem *liveSwitch = control("activitySheet", "liveSwitch");
    scene->click(liveSwitch);
    EXPECT_FALSE(viewModel->isLiveMonitoring());
    EXPECT_EQ(liveSwitch->property("text").toString(), QStringLiteral("Paused"));
    EXPECT_FALSE(liveSwitch->property("checked").toBool());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(liveSwitch)->text(QAccessible::Name),
              QStringLiteral("Paused"));
    // show() cleared the record before the scene was built, so an empty list also means that
    // opening the page took no sample.
    EXPECT_TRUE(calls.isEmpty()) << "pausing takes no sample";

    scene->click(control("activitySheet", "refreshButton"));
    processQueuedEvents();
    // Each service is asked once and in this order, with the agents after the whole sample. A
    // second sample or a reload out of turn would change the list.
    EXPECT_EQ(calls, (QStringList{"disk", "cpu", "memory", "thermal", "processes", "agents"}));

    calls.clear();
    // Cleared just before, so the count shows that going live takes a sample straight away and
    // does not first wait out the two seconds.
    scene->click(liveSwitch);
    EXPECT_TRUE(liveSwitch->property("checked").toBool());
    EXPECT_EQ(liveSwitch->property("text").toString(), QStringLiteral("Live (2s)"));
    processQueuedEvents();
    EXPECT_EQ(calls.count(QStringLiteral("processes")), 1) << "switching on samples at once";
}

TEST_F(ActivitySheetTest, AColumnTitleResortsAndMovesTheChevron)
{
    show();
    ASSERT_TRUE(inside(QStringLiteral("column:CPU %"), "chevron")->isVisible());
    // CPU is already the sorted column, so pressing its title only turns the direction. Name,
    // pressed next, takes over the sort, and the chevron goes with it.
    activate(pageItem(QStringLiteral("column:CPU %")));
    EXPECT_TRUE(viewModel->processSortAscending());

    activate(pageItem(QStringLiteral("column:Name")));
    EXPECT_EQ(viewModel->processSort(), ProcessSortOption::name);
    EXPECT_FALSE(inside(QStringLiteral("column:CPU %"), "chevron")->isVisible());
    EXPECT_TRUE(inside(QStringLiteral("column:Name"), "chevron")->isVisible());
    EXPECT_EQ(pageItem(QStringLiteral("process:300"))->property("pid").toInt(), 300);
    EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().join('\n').toStdString();
}

TEST_F(ActivitySheetTest, ARowsQuitAsksAboutThatRow)
{
    show();
    QQuickItem *quit = inside(QStringLiteral("process:200"), "quit");
    activate(quit);
    // Reached from the keyboard far down the page, it was scrolled into view.
    const QQuickItem *scroller = pageItem(QStringLiteral("activityScroller"));
    // The button's top edge in the scroller's coordinates; together with its height it must lie
    // within the part of the page that shows.
    const QPointF at = quit->mapToItem(scroller, QPointF(0, 0));
    EXPECT_GE(at.y(), 0);
    EXPECT_LE(at.y() + quit->height(), scroller->height());
    ASSERT_TRUE(waitUntilOpen("quitProcessAlert"));
    EXPECT_EQ(text("quitProcessAlert", "alertMessage"),
              QStringLiteral("Send a clean quit request to helper (PID 200)?"));
    // The prompt has the start ticks of the row's own process, 1000 + 200, and nothing has been
    // quit yet.
    EXPECT_EQ(quitProcessPrompt(viewModel->pendingQuitPrompt())->startTicks, 1200U);
    EXPECT_TRUE(quits.isEmpty());
}

// Quit from the keyboard: when the process has gone from the table, the focus is on the row now in its
// place, with its ring, not nowhere.
TEST_F(ActivitySheetTest, AfterAQuitTheFocusGoesToTheRowNowInThePlaceOfTheOneThatWent)
{
    show();
    activate(inside(QStringLiteral("process:200"), "quit"));
    ASSERT_TRUE(waitUntilOpen("quitProcessAlert"));
    // The alert opens on Cancel, so one Tab leads to the action, and Return then presses it.
    press(Qt::Key_Tab);
    ASSERT_EQ(scene->window()->activeFocusItem(), control("quitProcessAlert", "alertAction"));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntilHidden("quitProcessAlert"));
    ASSERT_EQ(quits.size(), 1);

    processes.reply(sampleOf({sampledProcess(300, "tool")}));
    // No refresh is called here. Ending the view model's pause makes it take the next sample, so
    // the reply without pid 200 has to be set first.
    pause.endAll();
    processQueuedEvents();
    scene->settle();
    ASSERT_EQ(pageItem(QStringLiteral("process:200")), nullptr);
    QQuickItem *focused = scene->window()->activeFocusItem();
    ASSERT_NE(focused, nullptr);
    // Which control gets the focus is left open. It must be one that Tab can reach, visible, named
    // for a screen reader and showing its focus ring.
    EXPECT_TRUE(focused->activeFocusOnTab()) << focused;
    EXPECT_TRUE(focused->isVisible()) << focused;
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name).isEmpty())
        << focused;
    EXPECT_TRUE(focused->property("visualFocus").toBool()) << focused;
}

// The process of the focused row ends while the table holds its order: the row goes in the middle of
// the list's change. The table comes out of it whole, a row for each process of the sample, the focus
// on the row now in that place, and the order still held.
TEST_F(ActivitySheetTest, AFocusedRowWhoseProcessEndsLeavesTheTableWhole)
{
    processes.reply(busySample([](int number) { return 200.0 - number; }));
    show();
    // The focus inside the table holds its order, so the removal below happens while rows are
    // being kept in place.
    inside(QStringLiteral("process:1005"), "quit")->forceActiveFocus(Qt::TabFocusReason);
    ProcessMonitorService::Sample ended = busySample([](int number) { return 100.0 + number; });
    // busySample adds the processes in the order of their numbers, so index 5 is process 1005, the
    // focused one.
    ended.processes.removeAt(5);
    publish(ended);

    QStringList shown;
    test::searchObjects(popup("activitySheet"), [&](QObject *object) {
        if (object->objectName().startsWith(QStringLiteral("process:"))) {
            shown << object->objectName();
        }
        // False lets the search go on, so it visits the whole tree and collects every row rather
        // than stopping at the first.
        return false;
    });
    const auto *lists = popup("activitySheet")->findChild<ActivityListsState *>();
    ASSERT_NE(lists, nullptr);
    QStringList listed;
    for (const ProcessTableRow &row : lists->processRows()) {
        listed << QStringLiteral("process:%1").arg(row.pid());
    }
    // The order of items in the tree need not be the order of rows, so both lists are sorted
    // before they are compared.
    listed.sort();
    shown.sort();
    EXPECT_EQ(shown, listed);
    // removeDuplicates() returns how many entries it removed; more than 0 would mean two row items
    // for one process.
    EXPECT_EQ(shown.removeDuplicates(), 0);
    EXPECT_FALSE(shown.contains(QStringLiteral("process:1005")));
    EXPECT_EQ(rowOf(focused()), QStringLiteral("process:1006")) << focused();
    // By the new figures process 1089 would lead with 189 %. Process 1000 in first place shows
    // that the hold outlived the removed row.
    EXPECT_EQ(lists->processRows().first().pid(), 1000) << "the table still holds its order";
    EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().join('\n').toStdString();
}

// "Unload & Move to Trash" from the keyboard: when the agent has gone from the table, the focus is on a
// named control in its place, with its ring.
TEST_F(ActivitySheetTest, AfterAnUnloadTheFocusStaysOnANamedControlWhereTheAgentsRowWas)
{
    // A second agent, so that a row is left for the focus to go to when the first has gone.
    agents.reply({test::userLaunchAgent("com.example.helper"), test::userLaunchAgent("com.example.sync")});
    show();
    removal.hold();
    viewModel->setDetailTab(DiagnosticsDetailTab::launchAgents);
    scene->settle();
    activate(
        inside(QStringLiteral("agent:/home/ann/Library/LaunchAgents/com.example.helper.plist"), "remove"));
    ASSERT_TRUE(waitUntilOpen("trashAgentAlert"));
    press(Qt::Key_Tab);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntilHidden("trashAgentAlert"));
    ASSERT_EQ(removal.calls(), 1);

    // The shorter list is set before the removal ends, since the agents are read again then; the
    // other way round the old row would come back.
    agents.reply({test::userLaunchAgent("com.example.sync")});
    removal.finish(0, std::optional<TrashedItem>(
                          TrashedItem{"/home/ann/Library/LaunchAgents/com.example.helper.plist",
                                      "/home/ann/.local/share/Trash/files/com.example.helper.plist"}));
    processQueuedEvents();
    scene->settle();
    ASSERT_EQ(pageItem(QStringLiteral("agent:/home/ann/Library/LaunchAgents/com.example.helper.plist")),
              nullptr);
    QQuickItem *focused = scene->window()->activeFocusItem();
    ASSERT_NE(focused, nullptr);
    // As after a quit, the test does not say which control it is, only that Tab can reach it, that
    // it is visible and that its focus ring shows.
    EXPECT_TRUE(focused->activeFocusOnTab()) << focused;
    EXPECT_TRUE(focused->isVisible()) << focused;
    EXPECT_TRUE(focused->property("visualFocus").toBool()) << focused;
}

TEST_F(ActivitySheetTest, ALeaderboardTilesProcessCountFollowsItsTitleAndTheFigureEndsTheRow)
{
    ProcessGroupItem builder;
    builder.id = builder.name = QStringLiteral("Builder");
    // One app with two processes at 250 %, which gives the tile a count next to its title and a
    // figure at the end of its row.
    builder.processCount = 2;
    builder.totalCPUPercent = 250;
    builder.totalMemoryBytes = 400'000'000;
    ProcessMonitorService::Sample sample =
        sampleOf({sampledProcess(300, "tool"), sampledProcess(200, "helper")});
    sample.groups = {builder};
    processes.reply(sample);
    show();
    // The first tile shown, wherever its board's delegates sit in the item tree.
    const std::function<QQuickItem *(QQuickItem *)> firstTile =
        [&firstTile](QQuickItem *item) -> QQuickItem * {
        if (item->objectName().startsWith(QStringLiteral("tile:")) && item->isVisible()) {
            return item;
        }
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = firstTile(child)) {
                return found;
            }
        }
        return nullptr;
    };
    QQuickItem *tile = firstTile(popupItem("activitySheet"));
    ASSERT_NE(tile, nullptr);
    const auto part = [tile](const char *name) {
        return qobject_cast<QQuickItem *>(test::findObject(tile, QString::fromLatin1(name)));
    };
    const QQuickItem *title = part("tileTitle");
    const QQuickItem *pill = part("tilePill");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(pill, nullptr);
    // Both edges are put into the tile's coordinates, because title and pill may have different
    // parents. The gap must be 8, with half a point allowed for rounding.
    const qreal titleEnd = title->mapToItem(tile, QPointF(title->width(), 0)).x();
    const qreal pillStart = pill->mapToItem(tile, QPointF(0, 0)).x();
    EXPECT_NEAR(pillStart - titleEnd, 8, 0.5) << "the count sits right after the title";
    // A pill ending in the left half shows that the title does not stretch and push the count over
    // to the figures.
    EXPECT_LT(pillStart + pill->width(), tile->width() / 2) << "the space left goes before the figures";
}

TEST_F(ActivitySheetTest, TheAgentsTabSwapsTheSearchForTheSettingsLink)
{
    show();
    QQuickItem *search = pageItem(QStringLiteral("processSearch"));
    search->forceActiveFocus();
    // Typed key by key into the window, so the text takes the same way to the view model as a
    // user's typing.
    for (const char letter : {'t', 'o', 'o', 'l'}) {
        QTest::keyClick(scene->window(), letter);
    }
    EXPECT_EQ(viewModel->processSearchText(), QStringLiteral("tool"));

    viewModel->setDetailTab(DiagnosticsDetailTab::launchAgents);
    EXPECT_FALSE(search->isVisible());
    EXPECT_TRUE(pageItem(QStringLiteral("openLoginItems"))->isVisible());
    EXPECT_FALSE(pageItem(QStringLiteral("sortMenu"))->isVisible());
    EXPECT_TRUE(pageItem(QStringLiteral("agent:/home/ann/Library/LaunchAgents/com.example.helper.plist"))
                    ->isVisible());

    EXPECT_TRUE(
        inside(QStringLiteral("agent:/home/ann/Library/LaunchAgents/com.example.helper.plist"), "divider")
            ->isVisible())
        << "the last row too is followed by a divider";
    EXPECT_FALSE(pageItem(QStringLiteral("noAgents"))->isVisible());

    viewModel->setDetailTab(DiagnosticsDetailTab::processes);
    EXPECT_TRUE(search->isVisible());
    // Changing tabs hides the search field but must not empty it. The filter is still in force
    // too, and leaves tool as the only one of the two processes.
    EXPECT_EQ(search->property("text").toString(), QStringLiteral("tool"));
    EXPECT_EQ(viewModel->filteredProcesses().size(), 1);
}

TEST_F(ActivitySheetTest, DisableAndTrashShowsItsAmpersandAndAltTStartsNothing)
{
    show();
    viewModel->setDetailTab(DiagnosticsDetailTab::launchAgents);
    QQuickItem *remove =
        inside(QStringLiteral("agent:/home/ann/Library/LaunchAgents/com.example.helper.plist"), "remove");
    ASSERT_NE(remove, nullptr);
    // Qt Quick Controls reads an ampersand in a button's text as the mark of a shortcut and does
    // not draw it. That is why the drawn text is checked and not the text property.
    EXPECT_TRUE(test::drawnTexts(remove).contains(QStringLiteral("Disable & Trash")));
    scene->window()->requestActivate();
    // Shortcuts work only in an active window. Without this wait Alt+T could do nothing for that
    // reason alone, and the test would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(scene->window()));
    QTest::keyClick(scene->window(), Qt::Key_T, Qt::AltModifier);
    EXPECT_FALSE(viewModel->pendingTrashAgent().isValid());
    EXPECT_FALSE(isShown("trashAgentAlert"));
}

TEST_F(ActivitySheetTest, AFindingKeepsItsFixButtonsWhenANewAnalysisBringsTheSameFixes)
{
    ProcessItem stuck = sampledProcess(21, "Frozen", 1, 1'500'000'000);
    stuck.isUnresponsiveSuspected = true;
    processes.reply(sampleOf({stuck}));
    show();
    const QPointer<QQuickItem> button = inside(QStringLiteral("finding:unresponsive-21"), "fix:0");
    ASSERT_NE(button, nullptr);

    // The figures change, so the second analysis has different input, but the finding and its
    // fixes remain the same.
    stuck.memoryBytes = 2'500'000'000;
    processes.reply(sampleOf({stuck}));
    viewModel->refreshSample();
    processQueuedEvents();
    // The same address, not just an equal button: one that was rebuilt would lose the focus or a
    // press in progress.
    EXPECT_EQ(inside(QStringLiteral("finding:unresponsive-21"), "fix:0"), button.data());

    // The kept button must still work after the new analysis and ask about the process of its
    // finding.
    activate(button);
    ASSERT_TRUE(waitUntilOpen("quitProcessAlert"));
    EXPECT_EQ(text("quitProcessAlert", "alertTitle"), QStringLiteral("Force Quit Process?"));
    EXPECT_EQ(quitProcessPrompt(viewModel->pendingQuitPrompt())->pid, 21);
}

TEST_F(ActivitySheetTest, ANewSampleKeepsTheMemoryCardsAndBarAndChangesOnlyTheirFigures)
{
    MemoryMetrics memory;
    memory.physicalTotalBytes = 16'000'000'000;
    memory.appMemoryBytes = 4'000'000'000;
    memory.wiredBytes = 2'000'000'000;
    memory.compressedBytes = 1'000'000'000;
    memory.cachedFilesBytes = 5'000'000'000;
    metrics.memory.reply(memory);
    show();
    const QPointer<QQuickItem> card = pageItem(QStringLiteral("memoryKind:App Memory"));
    ASSERT_NE(card, nullptr);
    const QPointer<QQuickItem> legend = pageItem(QStringLiteral("legend"));
    ASSERT_NE(legend, nullptr);
    // Kept as pointers, so the comparison below asks whether they are the same items in the same
    // order, not whether they look alike.
    const QList<QQuickItem *> legendRows = legend->childItems();
    const QString bytesBefore =
        inside(QStringLiteral("memoryKind:App Memory"), "bytes")->property("text").toString();

    // Only the app memory changes. The card and the legend must stay the same items, and the
    // card's figure must be a new text.
    memory.appMemoryBytes = 6'000'000'000;
    metrics.memory.reply(memory);
    viewModel->refreshSample();
    processQueuedEvents();
    EXPECT_EQ(pageItem(QStringLiteral("memoryKind:App Memory")), card.data());
    EXPECT_EQ(legend->childItems(), legendRows);
    EXPECT_NE(inside(QStringLiteral("memoryKind:App Memory"), "bytes")->property("text").toString(),
              bytesBefore);
}

TEST_F(ActivitySheetTest, WithoutAgentsTheAgentsTabSaysSo)
{
    // Replaces the agent set by the fixture, before show() loads the list.
    agents.reply({});
    show();
    viewModel->setDetailTab(DiagnosticsDetailTab::launchAgents);
    EXPECT_TRUE(pageItem(QStringLiteral("noAgents"))->isVisible());
}

} // namespace
} // namespace tovrel
