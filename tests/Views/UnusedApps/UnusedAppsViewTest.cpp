/*
 * Works the unused apps page in a QML scene as a user would, with clicks on tiles, buttons and
 * menu choices. Applications come in through the fixture's scan fake and the view model, and the
 * tests read the result from objects found by name and from the view model. Each test ends by
 * checking that the scene gave no warnings.
 */
#include "support/AppRecords.h"
#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"
#include "support/Views/PageScene.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::installedApp;

class UnusedAppsViewTest : public test::PageFixture
{
protected:
    UnusedAppsViewModel &apps() { return *state->unusedAppsViewModel(); }
    // Hides the function of the same name in the base class, hence the qualified call. The default
    // size is wide; the tile test passes a smaller one.
    test::QmlScene &show(QSize size = {1200, 780})
    {
        return PageFixture::show(QStringLiteral("UnusedApps/UnusedAppsView.qml"), size);
    }
};

TEST_F(UnusedAppsViewTest, TheFirstScanShowsASpinnerUntilAnAppArrives)
{
    // Held before it starts, so the page is first shown while the scan is still running.
    appScan.hold();
    apps().startScanApps(true);
    show();
    EXPECT_TRUE(scene->item("checking")->isVisible());

    appScan.finish(0, {installedApp("Atlas", 300'000'000, daysAgo(200))});
    test::processQueuedEvents();
    EXPECT_FALSE(scene->item("checking")->isVisible());
    EXPECT_EQ(scene->property("title", "text").toString(), "1 unused app");
    expectNoWarnings();
}

TEST_F(UnusedAppsViewTest, ATileClickTicksTheAppAndRemoveAsksTheWorkspace)
{
    appScan.reply(
        {installedApp("Atlas", 300'000'000, daysAgo(200)), installedApp("Brush", 200'000'000, daysAgo(120))});
    apps().startScanApps(true);
    test::processQueuedEvents();
    show({980, 700});
    // The signal is declared in QML and has no C++ member to point to, so the spy needs the string
    // form.
    QSignalSpy remove(scene->root(), SIGNAL(remove()));

    QQuickItem *atlas = scene->item("tile:/Applications/Atlas.app");
    // The tile fades in, so the test waits until it is fully opaque before using it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return atlas->opacity() == 1; }));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(atlas)->text(QAccessible::Name), "Atlas, 300 MB, 6 mo");
    scene->click(atlas);
    // Counts ticked applications only: the 200 MB of Brush are not in the sum.
    EXPECT_EQ(scene->property("removeButton", "text").toString(), "Remove 1, free 300 MB");
    scene->click(scene->item("removeButton"));
    EXPECT_EQ(remove.size(), 1);
    expectNoWarnings();
}

TEST_F(UnusedAppsViewTest, TheShowMenuNarrowsTheListAndChecksItsChoice)
{
    InstalledAppItem trial = installedApp("Trial", 100, daysAgo(100));
    // The reason is what makes an application match the trials filter. Atlas has none and drops
    // out, which leaves one in the title.
    trial.likelyTrialReason = QStringLiteral("trial in its name");
    appScan.reply({installedApp("Atlas", 300, daysAgo(100)), trial});
    apps().startScanApps(true);
    test::processQueuedEvents();
    show();

    test::openMoreFilters(*scene);
    QQuickItem *trials = scene->item("choice:Likely trials");
    EXPECT_FALSE(trials->property("checked").toBool());
    EXPECT_TRUE(scene->item("choice:All unused apps")->property("checked").toBool());
    scene->click(trials);
    EXPECT_EQ(apps().filter(), AppFilterOption::likelyTrials);
    EXPECT_EQ(scene->property("title", "text").toString(), "1 unused app");

    // The item found at the first opening is used again, so the menu has to keep its items between
    // openings.
    test::openMoreFilters(*scene);
    scene->click(trials); // the current choice stays checked
    EXPECT_TRUE(trials->property("checked").toBool());
    EXPECT_FALSE(scene->item("choice:All unused apps")->property("checked").toBool());
    expectNoWarnings();
}

} // namespace
} // namespace tovrel
