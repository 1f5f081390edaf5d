/*
 * Loads the Junk page's QML into a scene and works it by mouse, keyboard and accessibility
 * queries. Each test first prepares the fake services or the access status, then calls show, finds
 * items by name and compares what they display with the view model behind them. Clearing is
 * checked only as far as the page's clear signal. Every test ends by expecting no warnings, so a
 * QML problem fails it even when the values are right.
 */
#include "support/FileFindingRecords.h"
#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"
#include "support/Views/PageScene.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::systemDataItem;

class JunkViewTest : public test::PageFixture
{
protected:
    // The same view model the page works on, so a test can start scans on it and see what a click
    // or key changed.
    LargeFilesViewModel &largeFiles() { return *state->largeFilesViewModel(); }
    // The page in the column the workspace gives it in a window of 1200 by 780.
    test::QmlScene &show() { return PageFixture::show(QStringLiteral("Junk/JunkView.qml"), {440, 592}); }
};

TEST_F(JunkViewTest, ASwitchChangesWhatTheClearButtonClears)
{
    // The answer is set before the scan starts, and the queued events run before show, so the page
    // opens with the findings in place.
    files.systemData.reply(
        {systemDataItem(SystemDataCategory::userCaches, "/h/Library/Caches/a", 400'000'000),
         systemDataItem(SystemDataCategory::oldInstallers, "/h/Downloads/Setup.dmg", 500'000'000)});
    largeFiles().scanSystemData();
    test::processQueuedEvents();
    show();
    // Showing the page is what leads to this tab; the test never selects it.
    EXPECT_EQ(largeFiles().selectedTab(), LargeFilesTab::systemData);
    // The title counts both categories, 400 and 500 MB, but the button only the caches, as
    // installers start switched off.
    EXPECT_EQ(scene->property("junkTitle", "text").toString(), "900 MB of junk");
    QQuickItem *clear = scene->item("clearButton");
    EXPECT_EQ(clear->property("text").toString(), "Clear 400 MB");

    QQuickItem *installers =
        scene->item(QStringLiteral("switch:") + rawValue(SystemDataCategory::oldInstallers));
    // Qt keeps and owns this interface, so it must not be deleted here.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(installers);
    EXPECT_EQ(accessible->text(QAccessible::Name),
              "Old installers, 500 MB. Disk images and archives you may be done with.");
    EXPECT_EQ(accessible->text(QAccessible::Description), description(SystemDataCategory::oldInstallers));
    EXPECT_FALSE(accessible->state().checked);
    scene->click(installers);
    EXPECT_TRUE(installers->property("checked").toBool());
    EXPECT_EQ(clear->property("text").toString(), "Clear 900 MB");

    // The string form is needed because clear is a signal of the QML root, with no C++ member to
    // point at.
    QSignalSpy cleared(scene->root(), SIGNAL(clear()));
    scene->click(clear);
    EXPECT_EQ(cleared.size(), 1);

    // Both off: nothing to clear.
    scene->click(installers);
    // The first click turned the installers off again, so this takes away the last selected
    // category.
    scene->click(scene->item(QStringLiteral("switch:") + rawValue(SystemDataCategory::userCaches)));
    EXPECT_FALSE(installers->property("checked").toBool());
    EXPECT_EQ(clear->property("text").toString(), "Nothing selected");
    EXPECT_FALSE(clear->isEnabled());
    expectNoWarnings();
}

TEST_F(JunkViewTest, TabReachesTheSwitchesAndSpaceFlipsThem)
{
    files.systemData.reply(
        {systemDataItem(SystemDataCategory::userCaches, "/h/Library/Caches/a", 400'000'000)});
    largeFiles().scanSystemData();
    test::processQueuedEvents();
    show();
    // Items get active focus only in an active window, and the focus checks below depend on it.
    scene->window()->requestActivate();
    QQuickItem *caches = scene->item(QStringLiteral("switch:") + rawValue(SystemDataCategory::userCaches));
    // Only one category holds something, so its switch is the first stop.
    QTest::keyClick(scene->window(), Qt::Key_Tab);
    ASSERT_TRUE(caches->hasActiveFocus());
    QTest::keyClick(scene->window(), Qt::Key_Space);
    // Asks the model, not the switch, to show that the key press went all the way through.
    EXPECT_FALSE(largeFiles().areAllSelectedInCategory(SystemDataCategory::userCaches));
    // Switching the caches on again also matters for the next Tab: with nothing selected the
    // button is disabled and would not take focus.
    QTest::keyClick(scene->window(), Qt::Key_Space);
    EXPECT_TRUE(largeFiles().areAllSelectedInCategory(SystemDataCategory::userCaches));

    QSignalSpy cleared(scene->root(), SIGNAL(clear()));
    QTest::keyClick(scene->window(), Qt::Key_Tab);
    ASSERT_TRUE(scene->item("clearButton")->hasActiveFocus());
    QTest::keyClick(scene->window(), Qt::Key_Space);
    EXPECT_EQ(cleared.size(), 1);
    expectNoWarnings();
}

TEST_F(JunkViewTest, WithoutAccessThePromptStandsLeftAligned)
{
    // Set before the state goes on, so that it finds access denied.
    access = FullDiskAccessStatus::denied;
    state->continueWithLimitedAccess(false);
    show();
    QQuickItem *prompt = scene->item("accessPrompt");
    ASSERT_TRUE(prompt->isVisible());
    EXPECT_FALSE(scene->item("junkTitle")->isVisible());
    EXPECT_EQ(scene->property("promptTitle", "text").toString(), "Junk needs your OK");
    QQuickItem *title = scene->item("promptTitle");
    // Mapped to the page's root, so zero means flush with the page's left edge however deeply the
    // title is nested.
    EXPECT_EQ(title->mapToItem(scene->root(), QPointF(0, 0)).x(), 0);
    // Read as an int, since QML's Text.AlignLeft has the same value as Qt::AlignLeft.
    EXPECT_EQ(scene->item("promptExplanation")->property("horizontalAlignment").toInt(), Qt::AlignLeft);

    // If the onboarding were showing already, the click below would prove nothing.
    ASSERT_FALSE(state->showsFullDiskAccessOnboarding());
    scene->click(scene->item("setUpAccessButton"));
    EXPECT_TRUE(state->showsFullDiskAccessOnboarding());
    expectNoWarnings();
}

} // namespace
} // namespace tovrel
