/*
 * Tests the logic of the onboarding screen without any window. The tests set the access status
 * that the state will find, then either end the presenter's pause by hand or call its methods as
 * the buttons would. The effects are read from the presenter's hint, from whether the state still
 * wants the onboarding shown, and from the number of app scans started. No real time passes,
 * because the pauses are ended by the tests.
 */
#include "Views/Onboarding/FullDiskAccessOnboardingPresenter.h"

#include "support/AppStateFixture.h"
#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"
#include "support/Views/FakeFileManager.h"
#include "support/Views/RecordedSettingsLinks.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace tovrel {
namespace {

using namespace std::chrono_literals;

// The hints are spelled out here and not taken from the presenter, so a change of wording has to
// be made on purpose in both places.
const QString mutedHint = QStringLiteral("Turn on Tovrel in the list, then come back here.");
const QString amberHint = QStringLiteral(
    "Not switched on yet. Turn on Tovrel in the list, then choose Quit & Reopen if macOS asks.");

// A first run without access: the state made, nothing started, and the presenter of the screen.
class OnboardingPresenterTest : public test::AppStateFixture
{
protected:
    void SetUp() override
    {
        access = FullDiskAccessStatus::denied;
        makeState();
        presenter = std::make_unique<FullDiskAccessOnboardingPresenter>();
        presenter->setAppState(state.get());
        // Taken last, so checks made while the state and the presenter were set up are not
        // counted.
        checksBefore = accessChecks;
    }

    qsizetype checksSinceShown() const { return accessChecks - checksBefore; }
    // A pending pause of this length is the sign that another check is planned.
    bool isWaitingToCheck() const { return pause.waiting().contains(1500ms); }

    // The next check comes due.
    void oneCheckLater()
    {
        // Ending the pause only makes the check due; the queued events have to run before its
        // result can be seen.
        pause.end(1500ms);
        test::processQueuedEvents();
    }

    // Belongs to the derived fixture, so it is destroyed before the state that the base holds and
    // the presenter points to.
    std::unique_ptr<FullDiskAccessOnboardingPresenter> presenter;
    qsizetype checksBefore = 0;
};

TEST_F(OnboardingPresenterTest, ChecksOnlyAfterEachPauseAndKeepsCheckingWhileAccessIsMissing)
{
    EXPECT_TRUE(isWaitingToCheck());
    // Showing the screen plans a check but does not make one at once.
    EXPECT_EQ(checksSinceShown(), 0);

    oneCheckLater();
    EXPECT_EQ(checksSinceShown(), 1);
    // An unknown status counts as missing access, so the checks have to go on after it just as
    // after a denial.
    access = FullDiskAccessStatus::unknown;
    oneCheckLater();
    EXPECT_EQ(checksSinceShown(), 2);
    EXPECT_TRUE(isWaitingToCheck());
    // Only the user's own check changes the hint.
    EXPECT_FALSE(presenter->stillDenied());
    EXPECT_TRUE(state->showsFullDiskAccessOnboarding());
    EXPECT_EQ(appScans(), 0);
}

TEST_F(OnboardingPresenterTest, AGrantFoundByTheChecksReachesTheStateOnceAndEndsThem)
{
    // The first check still finds access denied, so the grant is found by a later round and not by
    // the first.
    oneCheckLater();
    access = FullDiskAccessStatus::granted;
    oneCheckLater();
    EXPECT_EQ(state->fullDiskAccessStatus(), FullDiskAccessStatus::granted);
    EXPECT_FALSE(state->showsFullDiskAccessOnboarding());
    EXPECT_EQ(appScans(), 1);
    EXPECT_FALSE(isWaitingToCheck());
}

TEST_F(OnboardingPresenterTest, NoCheckOnceTheScreenIsGone)
{
    // The presenter goes away while its pause is still running. Ending the pause afterwards must
    // not lead to a check or plan a new one.
    presenter.reset();
    pause.endAll();
    test::processQueuedEvents();
    EXPECT_EQ(checksSinceShown(), 0);
    EXPECT_FALSE(isWaitingToCheck());
}

TEST_F(OnboardingPresenterTest, CheckingWithAccessLetsTheWorkspaceInAndStartsOneFullScan)
{
    access = FullDiskAccessStatus::granted;
    // The user's own check works at once; the pause is not ended here.
    presenter->check();
    test::processQueuedEvents();
    EXPECT_EQ(state->fullDiskAccessStatus(), FullDiskAccessStatus::granted);
    EXPECT_FALSE(state->showsFullDiskAccessOnboarding());
    EXPECT_EQ(appScans(), 1);
}

TEST_F(OnboardingPresenterTest, CheckingWithoutAccessTurnsTheHintAmberUntilTheSettingsAreOpened)
{
    const test::RecordedSettingsLinks settings;
    EXPECT_EQ(presenter->hint(), mutedHint);

    // Both kinds of missing access must look alike. Opening the settings brings back the muted
    // hint, so the second round starts from the same state as the first.
    for (FullDiskAccessStatus missing : {FullDiskAccessStatus::denied, FullDiskAccessStatus::unknown}) {
        access = missing;
        presenter->check();
        EXPECT_TRUE(presenter->stillDenied());
        EXPECT_EQ(presenter->hint(), amberHint);
        EXPECT_TRUE(presenter->property("isHintAmber").toBool());
        EXPECT_TRUE(state->showsFullDiskAccessOnboarding());

        presenter->openSettings();
        EXPECT_FALSE(presenter->stillDenied());
        EXPECT_EQ(presenter->hint(), mutedHint);
        EXPECT_FALSE(presenter->property("isHintAmber").toBool());
    }
    // One link for each of the two rounds.
    EXPECT_EQ(settings.links().size(), 2);
    EXPECT_EQ(appScans(), 0);
}

TEST_F(OnboardingPresenterTest, ContinuingWithoutAccessIsRememberedAndScansOnlyTheFirstTime)
{
    presenter->continueWithoutAccess();
    test::processQueuedEvents();
    EXPECT_TRUE(stored->value(QString(AppState::continuesWithoutFullDiskAccessKey)));
    EXPECT_FALSE(state->showsFullDiskAccessOnboarding());
    EXPECT_EQ(appScans(), 1);

    // Brought back by "Set up access", and left the same way again.
    state->presentFullDiskAccessSetup();
    presenter->continueWithoutAccess();
    test::processQueuedEvents();
    EXPECT_FALSE(state->showsFullDiskAccessOnboarding());
    // The count still stands at the one scan from the first time.
    EXPECT_EQ(appScans(), 1);
}

TEST_F(OnboardingPresenterTest, NotInTheListShowsTheProgramInTheFileManager)
{
    // The presenter is not given this object, so it has to exist before the call in order to
    // record it.
    const test::FakeFileManager fileManager;
    presenter->revealApplication();
    EXPECT_EQ(fileManager.revealed, QStringList{QCoreApplication::applicationFilePath()});
}

TEST(OnboardingGlassWidth, IsTwoFifthsOfTheWindowHeightUpTo320)
{
    // Two fifths of 700 is 280 and of 780 is 312. At 800 the result just reaches the limit of 320,
    // and 1400 would give 560 without it.
    EXPECT_DOUBLE_EQ(FullDiskAccessOnboardingPresenter::glassWidth(700), 280);
    EXPECT_DOUBLE_EQ(FullDiskAccessOnboardingPresenter::glassWidth(780), 312);
    EXPECT_DOUBLE_EQ(FullDiskAccessOnboardingPresenter::glassWidth(800), 320);
    EXPECT_DOUBLE_EQ(FullDiskAccessOnboardingPresenter::glassWidth(1400), 320);
}

} // namespace
} // namespace tovrel
