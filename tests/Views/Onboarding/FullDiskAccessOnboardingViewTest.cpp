/*
 * Shows the onboarding through the root view, in a real window, and checks what the presenter
 * alone cannot show: keys, clicks, colours, sizes, pointer tracking and accessibility. SetUp makes
 * a state without access, and each test calls show itself, so that fakes and sizes can be set
 * first. Whether the user is let in is judged by the name of the screen that the root reports.
 * Tests that press keys must activate the window after showing it.
 */
#include "support/AppStateFixture.h"
#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"
#include "support/Views/FakeFileManager.h"
#include "support/Views/QmlScene.h"
#include "support/Views/RecordedSettingsLinks.h"
#include "support/Views/ScreenshotPages.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QQuickItem>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace tovrel {
namespace {

using namespace std::chrono_literals;
using test::QmlScene;

// The onboarding as the root view shows it on a first run without access, in a window of the given size.
class OnboardingViewTest : public test::AppStateFixture
{
protected:
    void SetUp() override
    {
        access = FullDiskAccessStatus::denied;
        makeState();
    }

    // May be called more than once in a test: the new scene is built first and then replaces the
    // old one, so items fetched from the earlier scene must not be used afterwards. The root is
    // given the same width and height as the window.
    void show(QSize size = {1200, 780})
    {
        scene = std::make_unique<QmlScene>(
            QUrl(QStringLiteral("qrc:/Tovrel/Workspace/ContentView.qml")), size,
            QVariantMap{{QStringLiteral("appState"), QVariant::fromValue(state.get())},
                        {QStringLiteral("width"), size.width()},
                        {QStringLiteral("height"), size.height()}});
    }

    // Key presses reach an item only through the focus of an active window, so tests that use the
    // keyboard call this after show.
    void activate() const
    {
        scene->window()->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(scene->window()));
    }

    // The screen the root shows: the onboarding's or the workspace's name.
    QString shownScreen() const
    {
        const auto *shown = scene->root()->property("screen").value<QQuickItem *>();
        // Gives an empty name when there is no screen, so a comparison fails instead of crashing.
        return shown ? shown->objectName() : QString();
    }

    // Destroyed before the base fixture's state, which the QML reads through appState.
    std::unique_ptr<QmlScene> scene;
};

TEST_F(OnboardingViewTest, ReturnOpensTheSettingsPane)
{
    const test::RecordedSettingsLinks settings;
    show();
    activate();
    // Return and the keypad's Enter are different keys in Qt, and both have to work. Nothing is
    // clicked or tabbed to first, so the pane opens from the screen as it first appears.
    QTest::keyClick(scene->window(), Qt::Key_Return);
    QTest::keyClick(scene->window(), Qt::Key_Enter);
    EXPECT_EQ(settings.links().size(), 2);
    EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().join('\n').toStdString();
}

TEST_F(OnboardingViewTest, SwitchedOnWithoutAccessShowsTheAmberHint)
{
    show();
    QQuickItem *hint = scene->item(QStringLiteral("onboardingHint"));
    // Compared with the theme's own colour, so a new shade in the theme does not break the test.
    EXPECT_TRUE(test::sameColour(test::colour(hint->property("color")),
                                 test::colour(scene->evaluate("Glass.muted"))));

    scene->click(scene->item(QStringLiteral("switchedOnButton")));
    EXPECT_EQ(
        hint->property("text").toString(),
        QStringLiteral(
            "Not switched on yet. Turn on Tovrel in the list, then choose Quit & Reopen if macOS asks."));
    EXPECT_TRUE(test::sameColour(test::colour(hint->property("color")),
                                 test::colour(scene->evaluate("Glass.amber"))));
    // A failed check changes only the hint; the user stays on the onboarding.
    EXPECT_EQ(shownScreen(), QStringLiteral("fullDiskAccessOnboarding"));
}

TEST_F(OnboardingViewTest, AGrantSeenByTheNextCheckLetsTheWorkspaceInWithoutAClick)
{
    show();
    access = FullDiskAccessStatus::granted;
    // The grant alone changes nothing: the screen stays until the pause ends and the next check
    // reads the new status.
    EXPECT_EQ(shownScreen(), QStringLiteral("fullDiskAccessOnboarding"));
    pause.end(1500ms);
    test::processQueuedEvents();
    EXPECT_EQ(shownScreen(), QStringLiteral("workspace"));
    EXPECT_EQ(appScans(), 1);
}

TEST_F(OnboardingViewTest, TheOtherWaysOnRevealTheProgramAndContinueWithoutAccess)
{
    const test::FakeFileManager fileManager;
    show();
    scene->click(scene->item(QStringLiteral("notInListButton")));
    // Revealing the program does not leave the onboarding, so the next button can still be
    // clicked.
    EXPECT_EQ(fileManager.revealed, QStringList{QCoreApplication::applicationFilePath()});

    scene->click(scene->item(QStringLiteral("continueWithoutButton")));
    test::processQueuedEvents();
    EXPECT_EQ(shownScreen(), QStringLiteral("workspace"));
    EXPECT_TRUE(stored->value(QString(AppState::continuesWithoutFullDiskAccessKey)));
}

TEST_F(OnboardingViewTest, TheGlassObjectTakesTwoFifthsOfTheWindowHeightUpTo320)
{
    // Two fifths of 780 is 312, while 1400 would give 560 and is held at 320. The object is
    // square, so the height is compared with the width too.
    for (const auto &[height, width] : {std::pair{780, 312.0}, std::pair{1400, 320.0}}) {
        show({1200, height});
        QQuickItem *glass = scene->item(QStringLiteral("onboardingGlass"));
        EXPECT_DOUBLE_EQ(glass->width(), width) << height;
        EXPECT_DOUBLE_EQ(glass->height(), width) << height;
        EXPECT_EQ(glass->property("kind").toString(), QStringLiteral("home"));
        EXPECT_FALSE(glass->property("isBusy").toBool());
    }
}

TEST_F(OnboardingViewTest, ThePointerOverTheScreenReachesTheTrackerInUnitCoordinates)
{
    show({1000, 800});
    QTest::mouseMove(scene->window(), QPoint(250, 600));
    // The position is a share of the window's size: 250 / 1000 is 0.25 and 600 / 800 is 0.75.
    EXPECT_EQ(scene->object(QStringLiteral("onboardingPointer"))->property("position").toPointF(),
              QPointF(0.25, 0.75));
}

TEST_F(OnboardingViewTest, TheButtonsAreNamedDescribedAndReachedWithTab)
{
    show();
    activate();
    // The order matters: it is the order in which Tab has to reach the buttons, starting from the
    // screen as it opens.
    const QStringList buttons{"openSettingsButton", "switchedOnButton", "notInListButton",
                              "continueWithoutButton"};
    QStringList reached;
    for (qsizetype press = 0; press < buttons.size(); ++press) {
        QTest::keyClick(scene->window(), Qt::Key_Tab);
        reached << scene->window()->activeFocusItem()->objectName();
    }
    EXPECT_EQ(reached, buttons);

    const auto accessible = [this](const char *name) {
        return QAccessible::queryAccessibleInterface(scene->item(QString::fromLatin1(name)));
    };
    // The title is listed for its name only; it is no button and not among the stops of the Tab
    // key.
    const std::pair<const char *, const char *> names[] = {
        {"openSettingsButton", "Open Settings"},          {"switchedOnButton", "I switched it on"},
        {"notInListButton", "Not in the list?"},          {"continueWithoutButton", "Continue without it"},
        {"onboardingTitle", "One switch to get started"},
    };
    for (const auto &[button, name] : names) {
        EXPECT_EQ(accessible(button)->text(QAccessible::Name), QString::fromUtf8(name));
    }
    // These two names do not say what will happen, so a screen reader needs the description as
    // well.
    EXPECT_EQ(accessible("notInListButton")->text(QAccessible::Description),
              QStringLiteral("Shows Tovrel in Finder so you can drag it into the list"));
    EXPECT_EQ(accessible("continueWithoutButton")->text(QAccessible::Description),
              QStringLiteral("You can still review apps and check speed"));
    EXPECT_EQ(accessible("onboardingTitle")->role(), QAccessible::Heading);
}

} // namespace
} // namespace tovrel
