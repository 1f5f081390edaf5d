/*
 * Loads the Speed page in a real QML scene over canned services and checks what a user sees, hears
 * from a screen reader and reaches by mouse or keyboard. Most tests load the page with show() for
 * one topic; the others write a small host around SpeedView to fix its size or to receive
 * removals, and then hand it the view model and the move counter. New data goes in through a fake
 * service's reply and a refresh. Motion is reduced unless a test turns it back on to watch the
 * springs.
 */
#include "Views/Diagnostics/SpeedViewState.h"

#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"
#include "support/Views/ObjectSearch.h"
#include "support/Views/QmlScene.h"
#include "support/Views/ScreenshotPages.h"
#include "support/Views/SpeedSample.h"

#include <QAccessible>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tovrel {
namespace {

using test::QmlScene;

// The Speed page on the Speed sample, in its side column, with nothing moving.
class SpeedViewTest : public ::testing::Test
{
protected:
    // Builds a new scene each time and lets it settle before anything is measured. Replies set and
    // refreshed before the call are what the page shows first.
    QmlScene &show(const QString &topic)
    {
        scene = std::make_unique<QmlScene>(test::testViewsQml(QStringLiteral("SpeedPage.qml")),
                                           QSize(500, 700), sample.pageProperties(topic));
        scene->settle();
        return *scene;
    }

    QString text(const QString &objectName) const { return scene->property(objectName, "text").toString(); }
    // Names such as "percent", "bar" and "quitButton" occur once in every row, so they are looked
    // up below the named row. Gives null if nothing there has the name or if it is not an item.
    QQuickItem *inside(const QString &parent, const QString &objectName) const
    {
        return qobject_cast<QQuickItem *>(test::findObject(scene->item(parent), objectName));
    }
    static QAccessibleInterface *accessible(QQuickItem *item)
    {
        return QAccessible::queryAccessibleInterface(item);
    }
    void expectNoWarnings() const
    {
        EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().join('\n').toStdString();
    }

    // Holds motion down for as long as it has a value. It is declared before the scene, so it is
    // in force when a page is loaded and ends after the page is gone. Tests about movement reset
    // it before show().
    std::optional<test::ReducedMotion> reduced{std::in_place};
    // Must stay above the scene: the page points into the sample, and the scene is destroyed
    // first.
    test::SpeedSample sample;
    std::unique_ptr<QmlScene> scene;
};

// Covers the three kinds of row in the sample: Builder with a plain quit, Window Manager with a
// note in place of a button, and Sketchpad with a force quit.
TEST_F(SpeedViewTest, ProcessorListsTheThreeBusiestGroupsWithTheirQuitControls)
{
    show(QStringLiteral("Processor"));
    EXPECT_EQ(text("headline"), "Keeping busy");
    EXPECT_EQ(accessible(scene->item("headline"))->role(), QAccessible::Heading);
    EXPECT_EQ(text("sentence"), "Using 72% of your processor");
    // Music is a group too, but it comes after the three busiest and so gets no row.
    EXPECT_EQ(test::findObject(scene->root(), QStringLiteral("busiest:Music")), nullptr);

    EXPECT_EQ(inside("busiest:Builder", "percent")->property("text").toString(), "250%");
    QQuickItem *builderBar = inside("busiest:Builder", "bar");
    // Bars are drawn against the largest share shown, so Builder's 250% fills its track.
    EXPECT_EQ(builderBar->width(), builderBar->parentItem()->width());
    // Sketchpad's 3% of Builder's 250% would be 1.2% of the track, at most 6 points in a window
    // 500 wide. The 8 is the least width a bar is drawn with, so that a small share can still be
    // seen.
    EXPECT_EQ(inside("busiest:Sketchpad", "bar")->width(), 8);

    // Each row holds both the note and the button, so the checks are about which one is visible,
    // not which one exists.
    EXPECT_TRUE(inside("busiest:Window Manager", "systemNote")->isVisible());
    EXPECT_FALSE(inside("busiest:Window Manager", "quitButton")->isVisible());
    QQuickItem *forceQuit = inside("busiest:Sketchpad", "quitButton");
    EXPECT_EQ(forceQuit->property("text").toString(), "Force quit");
    // The visible text is the same for every such row, so the accessible name adds the app, and
    // the description tells the risk of forcing it.
    EXPECT_EQ(accessible(forceQuit)->text(QAccessible::Name), "Force quit Sketchpad");
    EXPECT_EQ(accessible(forceQuit)->text(QAccessible::Description),
              "This app is not responding. Force quitting loses unsaved work.");
    expectNoWarnings();
}

// A row that stays in the list must keep its item, or it could not slide to its new place and
// would lose what it holds, such as the focus.
TEST_F(SpeedViewTest, ANewSampleMovesTheRowsItKeepsWithoutMakingThemAgain)
{
    reduced.reset();
    show(QStringLiteral("Processor"));
    QQuickItem *sketchpad = scene->item("busiest:Sketchpad");
    ProcessMonitorService::Sample next = test::speedProcesses();
    next.groups[2].totalCPUPercent = 400;
    next.groups.move(2, 0);
    sample.services.processes.reply(next);
    sample.viewModel.refreshSample();
    // Comparing pointers is the point here: an item made again under the same name would pass a
    // lookup but not this.
    EXPECT_EQ(scene->item("busiest:Sketchpad"), sketchpad);
    // With motion on, the row is still under way after the refresh, so both its place and its bar
    // are waited for. Sketchpad's 400 is now the largest share and fills the track, whose width is
    // read from Builder's row.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sketchpad->y() == 0; }));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return inside("busiest:Sketchpad", "bar")->width() ==
               inside("busiest:Builder", "bar")->parentItem()->width();
    }));
    expectNoWarnings();
}

// Records every width and place the springs pass through, not only where they end. A fraction of a
// point among them would mean a redraw for a move nobody can see.
TEST_F(SpeedViewTest, BarsAndRowsSpringInWholePointsSoMovesTooSmallToSeeDrawNothing)
{
    reduced.reset();
    show(QStringLiteral("Processor"));
    QQuickItem *bar = inside("busiest:Window Manager", "bar");
    QQuickItem *sketchpad = scene->item("busiest:Sketchpad");
    // One list takes both the widths and the places, since the same rule holds for each.
    QList<qreal> seen;
    QObject::connect(bar, &QQuickItem::widthChanged, [&seen, bar] { seen.append(bar->width()); });
    QObject::connect(sketchpad, &QQuickItem::yChanged, [&seen, sketchpad] { seen.append(sketchpad->y()); });
    ProcessMonitorService::Sample next = test::speedProcesses();
    // Gives both things a reason to move: Window Manager's bar gets a new share, and Sketchpad,
    // now at 100, goes from the third place to the second.
    next.groups[1].totalCPUPercent = 61;
    next.groups[2].totalCPUPercent = 100;
    next.groups.move(2, 1);
    sample.services.processes.reply(next);
    sample.viewModel.refreshSample();
    // The second row starts 64 points down, one row's step below the first at 0.
    EXPECT_TRUE(QTest::qWaitFor([sketchpad] { return sketchpad->y() == 64; }));
    // Longer than the springs take to land.
    QTest::qWait(1500);
    // Without a single recorded value the loop below would pass and prove nothing.
    ASSERT_FALSE(seen.isEmpty());
    for (const qreal value : seen) {
        EXPECT_EQ(value, std::round(value));
    }
    expectNoWarnings();
}

// While the activity sheet covers the page, nobody can see the rows spring, so a new sample puts
// them in place directly.
TEST_F(SpeedViewTest, UnderTheActivitySheetANewSampleMovesTheRowsAndBarsAtOnce)
{
    // Motion is turned back on so that it is the open sheet, and not the reduced motion of the
    // fixture, that makes the rows jump.
    reduced.reset();
    show(QStringLiteral("Processor"));
    QObject *sheet = scene->object(QStringLiteral("activitySheet"));
    QMetaObject::invokeMethod(sheet, "open");
    // The sample must come only after the sheet is fully open; before that the page may still
    // count as uncovered.
    ASSERT_TRUE(QTest::qWaitFor([sheet] { return sheet->property("opened").toBool(); }));
    QQuickItem *sketchpad = scene->item("busiest:Sketchpad");
    ProcessMonitorService::Sample next = test::speedProcesses();
    next.groups[2].totalCPUPercent = 400;
    next.groups.move(2, 0);
    sample.services.processes.reply(next);
    sample.viewModel.refreshSample();
    test::processQueuedEvents();
    scene->settle();
    // Checked directly, without the waiting of the tests above: a row still on its way to 0 would
    // fail here.
    EXPECT_EQ(sketchpad->y(), 0);
    EXPECT_EQ(inside("busiest:Sketchpad", "bar")->width(),
              inside("busiest:Builder", "bar")->parentItem()->width());
    expectNoWarnings();
}

// Walks the whole tab order by the names a screen reader gives, then makes a quit with Space
// alone.
TEST_F(SpeedViewTest, TabReachesTheButtonsAndTilesAndSpaceQuitsInTwoPressesWhichEscapeTakesBack)
{
    show(QStringLiteral("Processor"));
    QStringList reached;
    // Seven presses for two quit buttons, four tiles and the button for all activity. Window
    // Manager's hidden button must not take a press of its own.
    for (int press = 0; press < 7; ++press) {
        QTest::keyClick(scene->window(), Qt::Key_Tab);
        reached << accessible(scene->window()->activeFocusItem())->text(QAccessible::Name);
    }
    EXPECT_EQ(reached, (QStringList{"Quit Builder", "Force quit Sketchpad", "Processor", "Memory", "Heat",
                                    "Startup", "All activity and findings"}));

    QQuickItem *quit = inside("busiest:Builder", "quitButton");
    // The reason matters: it gives the button its focus as Tab would, and so puts the following
    // keys on the same path as a keyboard user's.
    quit->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(scene->window(), Qt::Key_Space);
    EXPECT_EQ(accessible(quit)->text(QAccessible::Name), "Confirm Builder");
    // Escape takes the first press back.
    QTest::keyClick(scene->window(), Qt::Key_Escape);
    EXPECT_EQ(accessible(quit)->text(QAccessible::Name), "Quit Builder");
    // Escape takes back the arm but must leave the focus where it was, or the next Space would go
    // to something else.
    EXPECT_TRUE(quit->hasActiveFocus());
    QTest::keyClick(scene->window(), Qt::Key_Space);
    EXPECT_EQ(accessible(quit)->text(QAccessible::Name), "Confirm Builder");
    // The button was armed twice by now, with an Escape in between, and still nothing has been
    // sent; only the next press quits.
    EXPECT_TRUE(sample.services.quits.isEmpty());
    QTest::keyClick(scene->window(), Qt::Key_Space);
    ASSERT_EQ(sample.services.quits.size(), 1);
    EXPECT_EQ(sample.services.quits[0].pids, (QList<qint32>{501, 502}));
    EXPECT_TRUE(scene->item("status")->isVisible());
    EXPECT_EQ(text("status"), "Quit signal sent to Builder (1 process).");
}

// Opens the sheet from a topic without any list, so the button does not depend on what the topic
// shows.
TEST_F(SpeedViewTest, AllActivityAndFindingsOpensTheActivitySheetOverTheWindow)
{
    show(QStringLiteral("Heat"));
    QObject *sheet = scene->object(QStringLiteral("activitySheet"));
    EXPECT_FALSE(sheet->property("visible").toBool());
    QQuickItem *button = scene->item("allActivityButton");
    button->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(scene->window(), Qt::Key_Space);
    // Waits for the sheet to be fully open, not merely visible, before measuring it and sending it
    // a key.
    ASSERT_TRUE(QTest::qWaitFor([sheet] { return sheet->property("opened").toBool(); }));
    EXPECT_EQ(sheet->property("width").toReal(), 500) << "never wider than the window";
    // The key goes to the window and not to the sheet itself, so closing also shows that the open
    // sheet receives the keyboard.
    QTest::keyClick(scene->window(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([sheet] { return !sheet->property("visible").toBool(); }));
    expectNoWarnings();
}

// A click has to reach three places: the topic the host sees, the selected state of both tiles,
// and the view model's status text.
TEST_F(SpeedViewTest, ATileClickChangesTheTopicAndClearsTheStatusText)
{
    show(QStringLiteral("Processor"));
    sample.viewModel.setStatusBannerMessage(QStringLiteral("Quit signal sent to Builder (2 processes)."));
    EXPECT_TRUE(scene->item("status")->isVisible());
    QQuickItem *heat = scene->item("tile:Heat");
    EXPECT_EQ(accessible(heat)->text(QAccessible::Name), "Heat");
    EXPECT_FALSE(accessible(heat)->state().selected);

    scene->click(heat);
    EXPECT_EQ(scene->root()->property("topic").toString(), "Heat");
    EXPECT_TRUE(accessible(heat)->state().selected);
    EXPECT_FALSE(accessible(scene->item("tile:Processor"))->state().selected);
    EXPECT_FALSE(scene->item("status")->isVisible());
    // The text is gone from the view model as well, not just hidden, so it cannot show up again on
    // a later topic.
    EXPECT_EQ(sample.viewModel.statusBannerMessage(), std::nullopt);
    EXPECT_EQ(text("headline"), "Running hot");
}

TEST_F(SpeedViewTest, MemoryDrawsFourPartsOfTheBarAndALegend)
{
    // The topic the host gives the new page is no change of topic: the status text stays.
    sample.viewModel.setStatusBannerMessage(QStringLiteral("Unloaded and moved 'a.plist' to Trash."));
    show(QStringLiteral("Memory"));
    EXPECT_TRUE(scene->item("status")->isVisible());
    EXPECT_EQ(text("headline"), "9.7 GB in use");
    EXPECT_EQ(text("sentence"), "of 16 GB. Memory pressure is high.");
    // The rest of the 16 GB beside the 9.7 GB in use: 16 - 9.7 = 6.3.
    EXPECT_EQ(inside("legend:Available", "bytes")->property("text").toString(), "6.3 GB");

    const qreal barWidth = scene->item("memoryBar")->width();
    // Starts with the 9 points the four segments leave undrawn, the three gaps between them taken
    // together. With the segments' widths added, the sum must come to the whole bar.
    qreal drawn = 9;
    for (const char *part : {"Apps", "macOS", "Compressed", "Available"}) {
        drawn += scene->item(QStringLiteral("segment:") + QString::fromLatin1(part))->width();
    }
    EXPECT_NEAR(drawn, barWidth, 0.01);
    // The gaps come off before the shares are taken. Apps has 6349 of 16384 MB, about 0.39, so a
    // bar of 440 would give it (440 - 9) * 6349 / 16384, about 167 points. The tolerance is for
    // rounding in the division.
    EXPECT_NEAR(scene->item("segment:Apps")->width(), (barWidth - 9) * 6349 / 16384, 0.01);

    sample.services.metrics.memory.reply(MemoryMetrics());
    sample.viewModel.refreshSample();
    // Metrics without any values still leave each part a sliver: a segment is never narrower than
    // 2 points, and the missing total must not upset the layout.
    EXPECT_EQ(scene->item("segment:Compressed")->width(), 2);
    expectNoWarnings();
}

// A tile clicked where it stood on the last topic is still there: the row keeps one height, whatever
// the topic shows above it.
TEST_F(SpeedViewTest, TheTopicTilesStayAtOneHeightAcrossTopics)
{
    // Narrow, so that the startup headline takes two lines.
    scene = std::make_unique<QmlScene>(QByteArray(R"(
        Rectangle {
            property alias topic: speed.topic
            width: 400; height: 700
            SpeedView {
                id: speed
                objectName: "speed"
                x: 24; width: 380
                anchors.verticalCenter: parent.verticalCenter
                topic: "Processor"
            }
        }
    )"),
                                       QSize(400, 700));
    // A page written here gets no page properties from the sample, so its view model and move
    // counter are set by hand before it settles.
    scene->item("speed")->setProperty("diagnostics", QVariant::fromValue(&sample.viewModel));
    scene->item("speed")->setProperty("moves", QVariant::fromValue(&sample.moves));
    scene->settle();
    QQuickItem *tile = scene->item("tile:Startup");
    // Measured in the scene, because the view is centred and its own top moves when its height
    // changes; a place inside the view would miss that.
    const qreal height = tile->mapToScene(QPointF(0, 0)).y();
    const qreal oneLineHeadline = scene->item("headline")->height();
    // Starts with a topic other than the one shown, so each click is a real change, and ends where
    // the page began.
    for (const char *topic : {"Memory", "Heat", "Startup", "Processor"}) {
        scene->click(scene->item(QStringLiteral("tile:") + QLatin1String(topic)));
        scene->settle();
        ASSERT_EQ(scene->root()->property("topic").toString(), QLatin1String(topic));
        EXPECT_EQ(tile->mapToScene(QPointF(0, 0)).y(), height) << topic;
        // Makes sure that the narrow page does what it is for: were the startup headline to fit on
        // one line, the tiles would have had nothing to push them.
        if (QLatin1String(topic) == QLatin1String("Startup")) {
            EXPECT_GT(scene->item("headline")->height(), oneLineHeadline) << "a headline on two lines";
        }
    }
    expectNoWarnings();
}

// The one topic that is only a headline and a sentence: the content area is hidden, so it takes up
// no room with an empty list.
TEST_F(SpeedViewTest, HeatShowsItsSentenceAndNoContent)
{
    show(QStringLiteral("Heat"));
    EXPECT_EQ(text("headline"), "Running hot");
    EXPECT_EQ(text("sentence"), explanation(ThermalLevel::serious));
    EXPECT_FALSE(scene->item("topicContent")->isVisible());
    EXPECT_TRUE(accessible(scene->item("tile:Heat"))->state().selected);
}

// The host page is the removal receiver itself. Its function puts the helper's name and the trash
// path into one list, which the test reads back at the end.
TEST_F(SpeedViewTest, StartupListsFourHelpersBeforeScrollingAndRemovesOneInTwoTaps)
{
    const QByteArray page = R"(
        Rectangle {
            id: host
            width: 500; height: 700
            color: Glass.ground
            property var removed: []
            function startupHelperRemoved(name: string, trashedItem: var) {
                removed = removed.concat([name, trashedItem.trashURL])
            }
            SpeedView {
                objectName: "speed"
                x: 24; width: 440
                anchors.verticalCenter: parent.verticalCenter
                topic: "Startup"
                removalReceiver: host
            }
        }
    )";
    scene = std::make_unique<QmlScene>(page, QSize(500, 700));
    scene->item("speed")->setProperty("diagnostics", QVariant::fromValue(&sample.viewModel));
    scene->item("speed")->setProperty("moves", QVariant::fromValue(&sample.moves));
    scene->settle();
    EXPECT_EQ(text("headline"), "5 helpers start with your Mac");
    EXPECT_EQ(text("sentence"), "Remove the ones you do not need.");
    QQuickItem *list = scene->item("helperList");
    // Four rows of 56 take 224 of the 228 points, while the five helpers need 280, so the fifth is
    // reached by scrolling.
    EXPECT_EQ(list->height(), 228);
    EXPECT_EQ(list->property("contentHeight").toReal(), 5 * 56);
    EXPECT_TRUE(scene->item("loginItemsButton")->isVisible());

    const QString machine = QStringLiteral("helper:/Library/LaunchAgents/com.vendor.licensing.plist");
    // As with system processes, a helper installed for every user shows a note where the others
    // have their button.
    EXPECT_TRUE(inside(machine, "everyoneNote")->isVisible());
    EXPECT_FALSE(inside(machine, "removeButton")->isVisible());

    const TrashedItem moved{QStringLiteral("/home/ann/Library/LaunchAgents/com.sketchpad.updater.plist"),
                            QStringLiteral("/home/ann/.local/share/Trash/files/com.sketchpad.updater.plist")};
    // Set before the clicks, since the second one starts the removal and takes this reply.
    sample.services.removal.reply(std::optional<TrashedItem>(moved));
    QQuickItem *remove = inside(QStringLiteral("helper:") + moved.originalURL, "removeButton");
    EXPECT_EQ(accessible(remove)->text(QAccessible::Name), "Remove Sketchpad");
    scene->click(remove);
    // The same button changes its name when armed, so a screen reader hears that another press is
    // needed.
    EXPECT_EQ(accessible(remove)->text(QAccessible::Name), "Confirm Sketchpad");
    scene->click(remove);
    test::processQueuedEvents();
    EXPECT_EQ(sample.services.removal.calls(), 1);
    EXPECT_EQ(scene->evaluate("removed").toStringList(), (QStringList{"Sketchpad", moved.trashURL}));
    // A successful removal is told through the receiver; no status text appears for it on the
    // page.
    EXPECT_FALSE(scene->item("status")->isVisible());
    EXPECT_EQ(sample.moves.count(), 0);
    expectNoWarnings();
}

// Tab and Shift+Tab show the focus ring on each helper's remove button they reach, whole inside the
// list, which clips its rows; three helpers, so that no scroll bar keeps the buttons from its edge.
TEST_F(SpeedViewTest, TabShowsTheFocusRingOnEveryHelpersRemoveButton)
{
    // Leaves out the later agents of the sample, among them the licensing helper at its end, whose
    // row has no remove button to reach.
    sample.services.agents.reply(test::speedAgents().mid(0, 4));
    sample.viewModel.refreshLaunchAgents();
    // The page file's root takes no width from the window: this one is as wide as the side column.
    scene = std::make_unique<QmlScene>(QByteArray("SpeedView { objectName: \"speed\"; x: 24; width: 440; "
                                                  "topic: \"Startup\" }"),
                                       QSize(500, 700));
    scene->item("speed")->setProperty("diagnostics", QVariant::fromValue(&sample.viewModel));
    scene->item("speed")->setProperty("moves", QVariant::fromValue(&sample.moves));
    scene->settle();
    const QQuickItem *list = scene->item("helperList");
    ASSERT_EQ(list->width(), 440);
    QStringList ringed;
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(scene->window(), key, modifiers);
        QQuickItem *focused = scene->window()->activeFocusItem();
        // Counts a stop only if the control shows its focus as keyboard focus. A button that got
        // the focus without its ring would be missing from the names below.
        if (focused && focused->property("visualFocus").toBool()) {
            ringed << accessible(focused)->text(QAccessible::Name);
            // The ring lies 3 points outside the button on every side, which adds 6 to its width
            // and height. It is mapped into the list, since a ring past the list's edge would be
            // cut off.
            const QRectF ring =
                focused->mapRectToItem(list, QRectF(-3, -3, focused->width() + 6, focused->height() + 6));
            EXPECT_TRUE(QRectF(0, 0, list->width(), list->height()).contains(ring))
                << ringed.last().toStdString();
        }
    };
    for (int step = 0; step < 3; ++step) {
        press(Qt::Key_Tab, Qt::NoModifier);
    }
    for (int step = 0; step < 2; ++step) {
        press(Qt::Key_Backtab, Qt::ShiftModifier);
    }
    // Three steps forward reach each button once; two steps back start from the third, so the
    // second and the first come again.
    EXPECT_EQ(ringed, (QStringList{"Remove Sketchpad", "Remove Agent", "Remove Scheduler", "Remove Agent",
                                   "Remove Sketchpad"}));
}

// A helper removed from the keyboard hands the focus on to the helper now in its place; with none there,
// or one that cannot be removed, to the way to the login items, which moves up into the place of the
// last row.
TEST_F(SpeedViewTest, AHelperRemovedByKeyboardLeavesTheFocusInItsPlace)
{
    // The licensing helper installed for every user moves up between CloudSync and Backup.
    QList<LaunchAgentItem> agents = test::speedAgents();
    agents.move(agents.size() - 1, 2);
    sample.services.agents.reply(agents);
    sample.viewModel.refreshLaunchAgents();
    show(QStringLiteral("Startup"));
    // Looked up anew at each use, since erasing from the list makes earlier iterators invalid.
    const auto row = [&agents](const QString &label) {
        return std::find_if(agents.begin(), agents.end(),
                            [&](const auto &agent) { return agent.label == label; });
    };
    // Also looked up each time, as a removed helper's row and its button go away.
    const auto button = [this](const QString &plistURL) {
        return inside(QStringLiteral("helper:") + plistURL, "removeButton");
    };
    // Rows: Sketchpad, CloudSync, licensing, Backup, Notes.
    const struct
    {
        QString removed;
        // Empty means that the focus goes to the login items button. After Sketchpad, CloudSync
        // moves up and takes it; after CloudSync, the licensing helper does, which has no button;
        // after Notes, the last row, nothing moves up.
        QString nowInItsPlace;
    } removals[] = {
        {"com.sketchpad.updater", "com.cloudsync.agent"}, {"com.cloudsync.agent", {}}, {"io.notes.sync", {}}};
    for (const auto &removal : removals) {
        SCOPED_TRACE(removal.removed.toStdString());
        const QString plistURL = row(removal.removed)->plistURL;
        // Found before the removal and compared by pointer afterwards, so the row that moves up
        // must also keep its item. This and the path are read before the erase below, which takes
        // the helper out of the list.
        QQuickItem *expected = removal.nowInItsPlace.isEmpty() ? scene->item("loginItemsButton")
                                                               : button(row(removal.nowInItsPlace)->plistURL);
        agents.erase(row(removal.removed));
        // The shortened list is set first, so that the list read after the removal no longer has
        // the helper; the view model is not refreshed by hand here.
        sample.services.agents.reply(agents);
        sample.services.removal.reply(std::optional<TrashedItem>(TrashedItem{plistURL, plistURL}));
        button(plistURL)->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(scene->window(), Qt::Key_Space);
        // Escape takes the first press back; two more remove the helper.
        QTest::keyClick(scene->window(), Qt::Key_Escape);
        // Only the first word is compared, as the rest is the helper's name: "Remove Agent" gives
        // "Remove", while an armed button would give "Confirm".
        EXPECT_EQ(accessible(button(plistURL))->text(QAccessible::Name).section(' ', 0, 0), "Remove");
        QTest::keyClick(scene->window(), Qt::Key_Space);
        QTest::keyClick(scene->window(), Qt::Key_Space);
        test::processQueuedEvents();
        // The focus may move only after the list has changed, so it is waited for and not read at
        // once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return scene->window()->activeFocusItem() == expected; }));
        EXPECT_EQ(test::findObject(scene->root(), QStringLiteral("helper:") + plistURL), nullptr);
    }
    expectNoWarnings();
}

// A short column (a small window with a message up) gets a shorter helper list, never content past its
// bottom, where the dock stands; the list keeps one row at least.
TEST_F(SpeedViewTest, StartupInAShortColumnShortensTheListAndKeepsEverythingInside)
{
    const struct
    {
        int height;
        // A negative value stands for a height that is not fixed: the list must then be between
        // one row, 56, and its full 228.
        qreal listHeight;
    } cases[] = {{700, 228}, {400, -1}, {200, 56}};
    for (const auto &test : cases) {
        SCOPED_TRACE(test.height);
        const QByteArray page = QStringLiteral(R"(
            Rectangle {
                width: 500; height: %1
                color: Glass.ground
                SpeedView {
                    objectName: "speed"
                    x: 24; width: 440
                    height: Math.min(implicitHeight, parent.height)
                    topic: "Startup"
                }
            }
        )")
                                    .arg(test.height)
                                    .toUtf8();
        // The window is as high as the page, so the view's height, the smaller of what it wants
        // and what its parent has, is held down by the case's number.
        scene = std::make_unique<QmlScene>(page, QSize(500, test.height));
        scene->item("speed")->setProperty("diagnostics", QVariant::fromValue(&sample.viewModel));
        scene->item("speed")->setProperty("moves", QVariant::fromValue(&sample.moves));
        scene->settle();
        QQuickItem *speed = scene->item("speed");
        const qreal listHeight = scene->item("helperList")->height();
        if (test.listHeight > 0) {
            EXPECT_EQ(listHeight, test.listHeight);
        } else {
            EXPECT_GT(listHeight, 56);
            EXPECT_LT(listHeight, 228);
        }
        // In the lowest window the list is already down to its single row and cannot give up more,
        // so only the two higher ones require the last button to end within the view.
        if (test.height >= 400) {
            QQuickItem *button = scene->item("allActivityButton");
            const QRectF frame =
                button->mapRectToItem(speed, QRectF(0, 0, button->width(), button->height()));
            EXPECT_LE(frame.bottom(), speed->height());
        }
        expectNoWarnings();
    }
}

// An empty list takes no height at all, so the login items button follows the text directly and
// stays the one thing to do here.
TEST_F(SpeedViewTest, StartupWithoutHelpersStillOffersLoginItems)
{
    // The empty reply has to be refreshed into the view model before the page is made, or the page
    // would start with the sample's helpers.
    sample.services.agents.reply({});
    sample.viewModel.refreshLaunchAgents();
    show(QStringLiteral("Startup"));
    EXPECT_EQ(text("headline"), "A clean start");
    EXPECT_EQ(text("sentence"), "No third-party helpers found.");
    EXPECT_EQ(scene->item("helperList")->height(), 0);
    EXPECT_TRUE(scene->item("loginItemsButton")->isVisible());
}

} // namespace
} // namespace tovrel
