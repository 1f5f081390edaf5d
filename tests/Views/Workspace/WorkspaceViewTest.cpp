#include "Views/Workspace/ActivationSource.h"
#include "Views/Workspace/WorkspaceController.h"

#include "App/AppUpdater.h"
#include "support/AppRecords.h"
#include "support/AppStateFixture.h"
#include "support/FileFindingRecords.h"
#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"
#include "support/RecordingLinkOpener.h"
#include "support/Views/AccessibilityAudit.h"
#include "support/Views/ObjectSearch.h"
#include "support/Views/QmlScene.h"

#include <QAccessible>
#include <QPointer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::processQueuedEvents;
using test::QmlScene;

class WorkspaceViewTest : public test::AppStateFixture
{
protected:
    // The root view over the state, as the main window shows it; reduce motion on, so screens and
    // pages change at once or fade without moving.
    std::unique_ptr<QmlScene> showRoot()
    {
        makeState();
        commands.setMainWindowActive(true);
        return std::make_unique<QmlScene>(
            QUrl(QStringLiteral("qrc:/Tovrel/Workspace/ContentView.qml")), QSize(1200, 780),
            QVariantMap{{"width", 1200},
                        {"height", 780},
                        {"appState", QVariant::fromValue(state.get())},
                        {"commands", QVariant::fromValue(&commands)},
                        {"activationSource", QVariant::fromValue(&activation)}});
    }

    static QQuickItem *currentPage(const QmlScene &scene)
    {
        return scene.item(QStringLiteral("workspace"))->property("page").value<QQuickItem *>();
    }

    static WorkspaceController *controllerOf(const QmlScene &scene)
    {
        return qobject_cast<WorkspaceController *>(scene.object(QStringLiteral("workspaceController")));
    }

    static QAccessibleInterface *accessible(const QmlScene &scene, const QString &objectName)
    {
        return QAccessible::queryAccessibleInterface(scene.item(objectName));
    }

    // The Home screen that fades in is shown, and only from then answers Return.
    static bool waitUntilShown(const QmlScene &scene, const QString &objectName)
    {
        return QTest::qWaitFor([&] { return scene.item(objectName)->opacity() == 1; });
    }

    static void expectNoWarnings(const QmlScene &scene)
    {
        EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
    }

    const test::ReducedMotion reducedMotion;
    AppUpdater updater{std::make_unique<NullUpdateController>(), QString()};
    test::RecordingLinkOpener browser;
    AppCommands commands{updater, {}, browser};
    ActivationSource activation;
};

TEST_F(WorkspaceViewTest, StartsTheStateOnceAndChecksAccessWhenTheApplicationBecomesActive)
{
    const auto scene = showRoot();
    // Access granted: the start checked it and a full scan began.
    EXPECT_EQ(appScans(), 1);
    const qsizetype checks = accessChecks;
    emit activation.becameActive();
    EXPECT_EQ(accessChecks, checks + 1);
    expectNoWarnings(*scene);
}

TEST_F(WorkspaceViewTest, OnboardingAndWorkspaceTakeTurnsWithTheOnboardingFlag)
{
    access = FullDiskAccessStatus::denied;
    const auto scene = showRoot();
    EXPECT_EQ(scene->root()->property("screen").value<QQuickItem *>()->objectName(),
              "fullDiskAccessOnboarding");
    EXPECT_FALSE(commands.areWorkspaceCommandsEnabled());

    state->continueWithLimitedAccess(false);
    processQueuedEvents();
    EXPECT_EQ(scene->root()->property("screen").value<QQuickItem *>()->objectName(), "workspace");
    EXPECT_TRUE(commands.areWorkspaceCommandsEnabled());

    state->presentFullDiskAccessSetup();
    processQueuedEvents();
    EXPECT_EQ(scene->root()->property("screen").value<QQuickItem *>()->objectName(),
              "fullDiskAccessOnboarding");
    EXPECT_FALSE(commands.areWorkspaceCommandsEnabled());
    expectNoWarnings(*scene);
}

TEST_F(WorkspaceViewTest, DockHoldsTheFiveSectionsInOrderNamedWithTheirBadges)
{
    appScan.reply({test::installedApp(QStringLiteral("Idle"), 2'000'000, daysAgo(200))});
    const auto scene = showRoot();
    finishSystemPart();

    QAccessibleInterface *dock = accessible(*scene, QStringLiteral("dock"));
    EXPECT_EQ(dock->role(), QAccessible::Grouping);
    EXPECT_EQ(dock->text(QAccessible::Name), "Tools");
    QStringList names;
    qreal lastX = -1;
    for (const char *section : {"overview", "junk", "unusedApps", "largeFiles", "diagnostics"}) {
        QQuickItem *button = scene->item(QStringLiteral("dockButton_") + QLatin1String(section));
        EXPECT_GT(button->x(), lastX) << section;
        lastX = button->x();
        QAccessibleInterface *described = QAccessible::queryAccessibleInterface(button);
        names << described->text(QAccessible::Name) + QLatin1Char('|') +
                     described->text(QAccessible::Description) +
                     (described->state().selected ? QStringLiteral("|selected") : QString());
    }
    EXPECT_EQ(names, (QStringList{"Home||selected", "Junk|", "Apps|2 MB to review", "Files|", "Speed|"}));
    EXPECT_TRUE(scene->property(QStringLiteral("dockButton_unusedApps"), "hasBadge").toBool());
    expectNoWarnings(*scene);
}

TEST_F(WorkspaceViewTest, AClickOnJunkShowsItsPageBesideTheBinObject)
{
    const auto scene = showRoot();
    finishSystemPart();
    EXPECT_EQ(currentPage(*scene)->objectName(), "homePage");

    scene->click(scene->item(QStringLiteral("dockButton_junk")));
    EXPECT_EQ(state->selectedSection(), NavigationSection::junk);
    EXPECT_EQ(state->largeFilesViewModel()->selectedTab(), LargeFilesTab::systemData);
    QQuickItem *page = currentPage(*scene);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->property("item").value<QQuickItem *>()->objectName(), "junkPage");
    // The side column begins 24 points right of the middle.
    EXPECT_EQ(page->mapToScene({0, 0}).x(), 624);
    auto *object = scene->item(QStringLiteral("workspace"))->property("glassObject").value<QQuickItem *>();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->property("kind").toString(), "junk");
    EXPECT_EQ(object->mapToScene({0, 0}), QPointF(135, 147));

    scene->click(scene->item(QStringLiteral("dockButton_diagnostics")));
    QQuickItem *speedPage = currentPage(*scene)->property("item").value<QQuickItem *>();
    EXPECT_EQ(speedPage->objectName(), "speedPage");
    // The activity sheet's fixes leave for Files or Apps through the state.
    EXPECT_EQ(speedPage->property("appState").value<QObject *>(), state.get());
    object = scene->item(QStringLiteral("workspace"))->property("glassObject").value<QQuickItem *>();
    EXPECT_EQ(object->property("kind").toString(), "speed");
    expectNoWarnings(*scene);
}

TEST_F(WorkspaceViewTest, TheActivitySheetCoversTheGlassObjectUntilItClosesOrItsPageGoes)
{
    const auto scene = showRoot();
    finishSystemPart();
    WorkspaceController *controller = controllerOf(*scene);
    controller->open(NavigationSection::diagnostics);
    const auto isCovered = [&scene] {
        auto *object =
            scene->item(QStringLiteral("workspace"))->property("glassObject").value<QQuickItem *>();
        return object->property("isCovered").toBool();
    };
    EXPECT_FALSE(isCovered());
    QObject *sheet = scene->object(QStringLiteral("activitySheet"));
    QMetaObject::invokeMethod(sheet, "open");
    EXPECT_TRUE(isCovered());
    QMetaObject::invokeMethod(sheet, "close");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !isCovered(); }));

    QMetaObject::invokeMethod(sheet, "open");
    ASSERT_TRUE(isCovered());
    controller->open(NavigationSection::overview);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !isCovered(); }));
    // The sheet closes with its page, which is kept for the next visit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet->property("visible").toBool(); }));
    controller->open(NavigationSection::diagnostics);
    EXPECT_FALSE(isCovered());
    expectNoWarnings(*scene);
}

// A page's sheet: the Speed page's activity sheet and the Files page's folder chooser, with a node of the
// page that a screen reader meets again once the sheet has closed.
struct PageSheet
{
    NavigationSection section;
    const char *sheet;
    const char *pageNode;
};
const PageSheet pageSheets[] = {
    {NavigationSection::diagnostics, "activitySheet", "Button \"All activity and findings\""},
    {NavigationSection::largeFiles, "folderSheet", "Heading \"No files this old\""},
};

// A page's sheet is modal: while it is open a screen reader meets nothing beside it, the page, the dock
// and the message behind it included, and all of them come back as it closes.
TEST_F(WorkspaceViewTest, AnOpenPageSheetIsAllAScreenReaderMeets)
{
    const auto scene = showRoot();
    finishSystemPart();
    WorkspaceController *controller = controllerOf(*scene);
    test::activateAccessibility();
    const auto besideTheSheet = [&scene] {
        QStringList beside = test::accessibilityFaults(scene->window());
        beside.removeIf(
            [](const QString &fault) { return !fault.startsWith(QLatin1String("exposed beside")); });
        return beside;
    };
    for (const PageSheet &pageSheet : pageSheets) {
        SCOPED_TRACE(pageSheet.sheet);
        controller->open(pageSheet.section);
        QObject *sheet = scene->object(QString::fromLatin1(pageSheet.sheet));
        QMetaObject::invokeMethod(sheet, "open");
        ASSERT_TRUE(QTest::qWaitFor([sheet] { return sheet->property("opened").toBool(); }));
        processQueuedEvents();
        EXPECT_TRUE(besideTheSheet().isEmpty()) << besideTheSheet().join('\n').toStdString();
        QMetaObject::invokeMethod(sheet, "close");
        ASSERT_TRUE(QTest::qWaitFor([sheet] { return !sheet->property("visible").toBool(); }));
        const QString tree = test::describeTree(scene->window());
        EXPECT_TRUE(tree.contains(QLatin1String(pageSheet.pageNode))) << tree.toStdString();
        EXPECT_TRUE(tree.contains(QLatin1String("Button \"Junk\""))) << tree.toStdString();

        // The sheet closes with its page.
        QMetaObject::invokeMethod(sheet, "open");
        ASSERT_TRUE(QTest::qWaitFor([sheet] { return sheet->property("opened").toBool(); }));
        controller->open(NavigationSection::overview);
        EXPECT_TRUE(QTest::qWaitFor([sheet] { return !sheet->property("visible").toBool(); }));
    }
}

// The Speed page's button opens the activity sheet on each visit of the kept page, the first one made
// ahead once the scan had ended; the sheet closes as its page leaves.
TEST_F(WorkspaceViewTest, TheKeptSpeedPagesButtonOpensTheActivitySheetOnEachVisit)
{
    const auto scene = showRoot();
    finishSystemPart();
    WorkspaceController *controller = controllerOf(*scene);
    ASSERT_TRUE(controller->sectionsMadeAhead().contains(QStringLiteral("diagnostics")));
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        controller->open(NavigationSection::diagnostics);
        QQuickItem *speedPage = currentPage(*scene)->property("item").value<QQuickItem *>();
        ASSERT_NE(speedPage, nullptr);
        ASSERT_TRUE(waitUntilShown(*scene, QStringLiteral("speedPage")));
        QObject *sheet = test::findObject(speedPage, QStringLiteral("activitySheet"));
        scene->click(
            qobject_cast<QQuickItem *>(test::findObject(speedPage, QStringLiteral("allActivityButton"))));
        EXPECT_TRUE(QTest::qWaitFor([sheet] { return sheet->property("opened").toBool(); }));

        controller->open(NavigationSection::overview);
        EXPECT_TRUE(QTest::qWaitFor([sheet] { return !sheet->property("visible").toBool(); }));
    }
    expectNoWarnings(*scene);
}

// A screen reader lists hidden items too: a kept page leaves the tree while another page shows.
TEST_F(WorkspaceViewTest, AKeptPageLeavesTheAccessibilityTreeWhileAnotherShows)
{
    const auto scene = showRoot();
    finishSystemPart();
    WorkspaceController *controller = controllerOf(*scene);
    controller->open(NavigationSection::diagnostics);
    ASSERT_TRUE(waitUntilShown(*scene, QStringLiteral("speedPage")));
    controller->open(NavigationSection::overview);
    QQuickItem *speedPage = scene->item("speedPage");
    ASSERT_TRUE(QTest::qWaitFor([speedPage] { return !speedPage->isVisible(); }));
    test::activateAccessibility();
    processQueuedEvents();
    const QString tree = test::describeTree(scene->window());
    EXPECT_FALSE(tree.contains(QLatin1String("All activity and findings"))) << tree.toStdString();
    EXPECT_TRUE(tree.contains(QLatin1String("Button \"Junk\""))) << tree.toStdString();
}

TEST_F(WorkspaceViewTest, ALeavingPageRestsAtOnceThenHidesAndComesBackAsItWas)
{
    const auto scene = showRoot();
    finishSystemPart();
    const QPointer<QQuickItem> firstHome = currentPage(*scene);
    WorkspaceController *controller = controllerOf(*scene);
    controller->open(NavigationSection::unusedApps);
    ASSERT_FALSE(firstHome.isNull());
    EXPECT_FALSE(firstHome->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !firstHome->isVisible(); }));
    const QAccessibleInterface *hidden = QAccessible::queryAccessibleInterface(firstHome);
    EXPECT_TRUE(!hidden || hidden->state().invisible);

    controller->open(NavigationSection::overview);
    EXPECT_EQ(currentPage(*scene), firstHome.data());
    EXPECT_TRUE(currentPage(*scene)->isEnabled());
    EXPECT_TRUE(currentPage(*scene)->isVisible());
    EXPECT_TRUE(waitUntilShown(*scene, QStringLiteral("homePage")));
    expectNoWarnings(*scene);
}

// A section opened from the keyboard (its shortcut) takes the focus along when the page that held it
// leaves; focus held outside the page, on the dock, stays where it is.
TEST_F(WorkspaceViewTest, TheFocusGoesWithTheSectionOpenedWhenItsPageHeldIt)
{
    const auto scene = showRoot();
    finishSystemPart();
    WorkspaceController *controller = controllerOf(*scene);
    QQuickWindow *window = scene->window();
    const auto isOn = [&](QQuickItem *ancestor) {
        QQuickItem *item = window->activeFocusItem();
        while (item && item != ancestor)
            item = item->parentItem();
        return item != nullptr;
    };
    controller->open(NavigationSection::largeFiles);
    QQuickItem *files = currentPage(*scene);
    QQuickItem *control = files->nextItemInFocusChain(true);
    control->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(isOn(files)) << control;

    controller->open(NavigationSection::unusedApps);
    QQuickItem *apps = currentPage(*scene);
    EXPECT_TRUE(isOn(apps)) << window->activeFocusItem();

    // In the dock it goes to the button of the section opened, so no ring marks another section.
    scene->item(QStringLiteral("dockButton_junk"))->forceActiveFocus(Qt::TabFocusReason);
    controller->open(NavigationSection::largeFiles);
    EXPECT_EQ(window->activeFocusItem(), scene->item(QStringLiteral("dockButton_largeFiles")));
    expectNoWarnings(*scene);
}

// Each section's page is made on its first visit and only shown again on the next ones.
TEST_F(WorkspaceViewTest, EachSectionsPageIsMadeOnceAndKept)
{
    const auto scene = showRoot();
    finishSystemPart();
    WorkspaceController *controller = controllerOf(*scene);
    const QList<NavigationSection> sections{NavigationSection::junk, NavigationSection::unusedApps,
                                            NavigationSection::largeFiles, NavigationSection::diagnostics,
                                            NavigationSection::overview};
    QMap<NavigationSection, QPointer<QQuickItem>> firstVisit;
    for (const NavigationSection section : sections) {
        controller->open(section);
        firstVisit[section] = currentPage(*scene);
    }
    for (const NavigationSection section : sections) {
        controller->open(section);
        ASSERT_FALSE(firstVisit[section].isNull()) << rawValue(section).toStdString();
        EXPECT_EQ(currentPage(*scene), firstVisit[section].data()) << rawValue(section).toStdString();
    }
    expectNoWarnings(*scene);
}

// Junk and Files share the view model's selected tab: each showing of either sets it, the second
// visit of a kept page as much as the first, also when the state is sent there directly (as the
// activity sheet's fixes do) rather than through the dock.
TEST_F(WorkspaceViewTest, TheSharedTabFollowsEachShowingOfJunkAndFiles)
{
    const auto scene = showRoot();
    finishSystemPart();
    LargeFilesViewModel *files = state->largeFilesViewModel();
    const struct
    {
        NavigationSection section;
        LargeFilesTab tab;
    } visits[]{{NavigationSection::junk, LargeFilesTab::systemData},
               {NavigationSection::largeFiles, LargeFilesTab::staleFiles},
               {NavigationSection::junk, LargeFilesTab::systemData},
               {NavigationSection::overview, LargeFilesTab::systemData},
               {NavigationSection::largeFiles, LargeFilesTab::staleFiles},
               {NavigationSection::junk, LargeFilesTab::systemData}};
    for (const auto &visit : visits) {
        state->navigate(visit.section);
        EXPECT_EQ(files->selectedTab(), visit.tab) << rawValue(visit.section).toStdString();
    }
    // Files leaves the other tabs as they are.
    state->navigate(NavigationSection::largeFiles);
    files->setSelectedTab(LargeFilesTab::duplicates);
    state->navigate(NavigationSection::overview);
    state->navigate(NavigationSection::largeFiles);
    EXPECT_EQ(files->selectedTab(), LargeFilesTab::duplicates);
}

// Once a page has left, nothing of it keeps running: no timer, animation or indicator, though the
// applications are still being checked; with full motion, so every animation is there to run.
TEST_F(WorkspaceViewTest, AHiddenPageRunsNothing)
{
    qputenv("TOVREL_REDUCE_MOTION", "0");
    appScan.hold();
    const auto scene = showRoot();
    // The system part goes on to the application scan, which stays under way.
    pause.end(std::chrono::milliseconds(250));
    processQueuedEvents();
    ASSERT_TRUE(state->unusedAppsViewModel()->isScanningApps());
    WorkspaceController *controller = controllerOf(*scene);
    QList<QPointer<QQuickItem>> left;
    for (const NavigationSection section :
         {NavigationSection::junk, NavigationSection::unusedApps, NavigationSection::largeFiles,
          NavigationSection::diagnostics, NavigationSection::overview}) {
        controller->open(section);
        if (section != NavigationSection::overview) {
            left << currentPage(*scene);
        }
    }
    for (const QPointer<QQuickItem> &page : left) {
        ASSERT_FALSE(page.isNull());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page->isVisible(); }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return test::runningIn(page).isEmpty(); }))
            << page->objectName().toStdString() << ": " << test::runningIn(page).join(", ").toStdString();
    }
    EXPECT_FALSE(left.last()->property("item").value<QQuickItem *>()->property("isShown").toBool());
}

// The glass object of each kind is kept too: hidden, nothing of it moves, whatever the pointer does;
// shown again, it starts afresh as a new object would, its clock at the start and its entrance swinging
// in again. With full motion, so every animation is there to run.
TEST_F(WorkspaceViewTest, AKeptGlassObjectRestsWhileHiddenAndStartsAfreshWhenShownAgain)
{
    qputenv("TOVREL_REDUCE_MOTION", "0");
    const auto scene = showRoot();
    finishSystemPart();
    WorkspaceController *controller = controllerOf(*scene);
    const auto shownObject = [&scene] {
        return scene->item(QStringLiteral("workspace"))->property("glassObject").value<QQuickItem *>();
    };
    const auto clockTime = [](QQuickItem *object) {
        return test::findObject(object, QStringLiteral("clock"))->property("time").toDouble();
    };
    const auto entrance = [](QQuickItem *object) { return object->property("entrance").toDouble(); };
    controller->open(NavigationSection::junk);
    const QPointer<QQuickItem> junk = shownObject();
    ASSERT_NE(junk, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clockTime(junk) > 0.3 && entrance(junk) == 1; }));

    controller->open(NavigationSection::overview);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !junk->isVisible(); }));
    controller->hover({300, 200}, {1200, 780});
    EXPECT_TRUE(QTest::qWaitFor([&] { return test::runningIn(junk).isEmpty(); }))
        << test::runningIn(junk).join(", ").toStdString();
    const qreal rested = clockTime(junk);
    QTest::qWait(200);
    EXPECT_EQ(clockTime(junk), rested);

    controller->open(NavigationSection::junk);
    EXPECT_EQ(shownObject(), junk.data());
    EXPECT_EQ(clockTime(junk), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return entrance(junk) < 0.5; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return entrance(junk) == 1; }));
    expectNoWarnings(*scene);
}

TEST_F(WorkspaceViewTest, TheBinFrameIsTheJunkButtonsRectangleInTheWorkspace)
{
    const auto scene = showRoot();
    scene->settle();
    WorkspaceController *controller = controllerOf(*scene);
    ASSERT_NE(controller, nullptr);
    QQuickItem *junk = scene->item(QStringLiteral("dockButton_junk"));
    QQuickItem *workspace = scene->item(QStringLiteral("workspace"));
    const QRectF mapped = junk->mapRectToItem(workspace, QRectF(0, 0, junk->width(), junk->height()));
    EXPECT_EQ(controller->frames()->frame(QStringLiteral("bin")), mapped);
    EXPECT_EQ(controller->frames()->frame(QStringLiteral("unusedApps"))->width(), 94);
    EXPECT_EQ(controller->frames()->frame(QStringLiteral("junk")), std::nullopt);
}

TEST_F(WorkspaceViewTest, HomeGoesFromReadyToScanningToItsResultAndReturnPressesItsMainButton)
{
    appScan.hold();
    access = FullDiskAccessStatus::denied;
    stored->insert(QString(AppState::continuesWithoutFullDiskAccessKey), true);
    const auto scene = showRoot();
    // Going on without access, the first full scan runs.
    EXPECT_TRUE(state->isRunningInitialScan());
    EXPECT_TRUE(scene->item(QStringLiteral("scanningState"))->isEnabled());
    EXPECT_EQ(accessible(*scene, QStringLiteral("progressBar"))->text(QAccessible::Name), "Scan progress");
    EXPECT_EQ(accessible(*scene, QStringLiteral("progressBar"))->text(QAccessible::Description), "6 percent");
    EXPECT_EQ(accessible(*scene, QStringLiteral("progressBar"))->role(), QAccessible::ProgressBar);

    // A home without applications has results all the same.
    finishSystemPart();
    EXPECT_TRUE(scene->item(QStringLiteral("resultState"))->isEnabled());
    EXPECT_TRUE(waitUntilShown(*scene, QStringLiteral("resultState")));
    EXPECT_EQ(scene->property(QStringLiteral("resultTitle"), "text").toString(), "Your apps look good");
    EXPECT_FALSE(scene->item(QStringLiteral("startButton"))->isVisible());
    EXPECT_TRUE(scene->item(QStringLiteral("includeFoldersButton"))->isVisible());
    // No next step: Return does nothing.
    QTest::keyClick(scene->window(), Qt::Key_Return);
    EXPECT_EQ(appScans(), 1);

    // With junk found the next step is Junk, and Return opens it.
    files.systemData.reply({test::systemDataItem(SystemDataCategory::userCaches,
                                                 home.filePath(QStringLiteral("c")), 5'000'000)});
    state->startFullScan(true);
    finishSystemPart();
    EXPECT_EQ(scene->property(QStringLiteral("startButton"), "text").toString(), "Start with junk");
    EXPECT_EQ(scene->property(QStringLiteral("resultTitle"), "text").toString(), "5 MB to clear");
    QTest::keyClick(scene->window(), Qt::Key_Return);
    EXPECT_EQ(state->selectedSection(), NavigationSection::junk);
    // The Home page left and is disabled at once: Return no longer reaches it.
    QTest::keyClick(scene->window(), Qt::Key_Return);
    EXPECT_EQ(state->selectedSection(), NavigationSection::junk);
    expectNoWarnings(*scene);
}

TEST_F(WorkspaceViewTest, TheReadyHomeScansOnReturn)
{
    makeState();
    // The workspace alone: nothing started the state, so no scan has run.
    QmlScene scene(QUrl(QStringLiteral("qrc:/Tovrel/Workspace/WorkspaceView.qml")), QSize(980, 700),
                   {{"width", 980}, {"height", 700}, {"appState", QVariant::fromValue(state.get())}});
    EXPECT_TRUE(scene.item(QStringLiteral("readyState"))->isEnabled());
    EXPECT_EQ(scene.property(QStringLiteral("readyTitle"), "text").toString(), "Ready to scan");
    // The Home page begins 14 points above the object's lower edge.
    EXPECT_EQ(scene.item(QStringLiteral("homePage"))->mapToScene({0, 0}).y(), 380);
    QTest::keyClick(scene.window(), Qt::Key_Return);
    EXPECT_EQ(appScans(), 1);
    expectNoWarnings(scene);
}

TEST_F(WorkspaceViewTest, WhileARequestWaitsThePageAndTheDockRest)
{
    const auto scene = showRoot();
    finishSystemPart();
    WorkspaceController *controller = controllerOf(*scene);
    finishFolderPart(
        {}, {},
        {test::systemDataItem(SystemDataCategory::userCaches, home.filePath("Library/Caches/a"), 10)});
    state->largeFilesViewModel()->setSelectedTab(LargeFilesTab::systemData);
    state->largeFilesViewModel()->scanSystemData();
    processQueuedEvents();
    controller->review(RemovalRequest::Source::junk);
    ASSERT_TRUE(controller->isShowingRequest());
    scene->settle();
    EXPECT_FALSE(scene->item(QStringLiteral("dockButton_junk"))->isEnabled());
    EXPECT_FALSE(commands.areWorkspaceCommandsEnabled());
    // The click lands on the dim layer, which cancels.
    scene->click(scene->item(QStringLiteral("dockButton_junk")));
    EXPECT_EQ(state->selectedSection(), NavigationSection::overview);
    EXPECT_FALSE(controller->isShowingRequest());
    EXPECT_TRUE(commands.areWorkspaceCommandsEnabled());
    scene->click(scene->item(QStringLiteral("dockButton_junk")));
    EXPECT_EQ(state->selectedSection(), NavigationSection::junk);
}

} // namespace
} // namespace tovrel
