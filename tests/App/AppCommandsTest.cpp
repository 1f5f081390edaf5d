/*
 * Checks that menu commands reach a workspace only while it has published its actions and the main
 * window is active, and that help links and the update check follow their own conditions.
 * FakeWorkspace hands out actions that log each call as text, so a test compares the log with the
 * commands it ran. Disabled commands are also called directly, because they must do nothing even
 * when something triggers them.
 */
#include "App/AppCommands.h"

#include "support/FakeUpdateController.h"
#include "support/QtPrinting.h"
#include "support/RecordingLinkOpener.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::FakeUpdateController;

// A workspace that records what the commands asked of it.
struct FakeWorkspace
{
    // The actions capture this object, so it must outlive the time they are published. Without a
    // put back, the slot holds an empty function rather than one that does nothing, which is how
    // the commands can tell that there is none to offer.
    WorkspaceActions actions(bool offersPutBack)
    {
        return {
            .open =
                [this](NavigationSection section) { calls << QStringLiteral("open ") + rawValue(section); },
            .scan = [this] { calls << QStringLiteral("scan"); },
            .putBack = offersPutBack ? std::function<void()>([this] { calls << QStringLiteral("putBack"); })
                                     : std::function<void()>()};
    }

    QStringList calls;
};

class AppCommandsTest : public ::testing::Test
{
protected:
    // Runs every workspace command once.
    void runWorkspaceCommands()
    {
        // Positions count from zero, so 2 is the third section, Apps, and is logged as "open
        // unusedApps".
        commands.openSection(2);
        commands.scanAgain();
        commands.putBackLastRemoval();
    }

    // Shared with the fake controller, which the updater takes over, so a test can still report to
    // it and read its count of checks.
    std::shared_ptr<FakeUpdateController::Record> update = std::make_shared<FakeUpdateController::Record>();
    AppUpdater updater{std::make_unique<FakeUpdateController>(update), QStringLiteral("key")};
    test::RecordingLinkOpener browser;
    // Declared after the updater and the browser because members are built in order and this one
    // is made from both.
    AppCommands commands{updater,
                         HelpLink::forBaseAddresses(QStringLiteral("https://tovrel.example/"),
                                                    QStringLiteral("https://tracker.example/tovrel")),
                         browser};
    FakeWorkspace workspace;
};

TEST_F(AppCommandsTest, SectionItemsAreTitledLikeTheSectionsWithCtrlAndTheirPlace)
{
    QStringList items;
    for (const MenuCommand &item : AppCommands::sectionCommands()) {
        items << item.title + QLatin1Char(' ') + item.shortcut;
    }
    EXPECT_EQ(items,
              (QStringList{"Home Ctrl+1", "Junk Ctrl+2", "Apps Ctrl+3", "Files Ctrl+4", "Speed Ctrl+5"}));
}

TEST_F(AppCommandsTest, WorkspaceCommandsActOnlyWhilePublishedAndTheMainWindowIsActive)
{
    QSignalSpy changed(&commands, &AppCommands::workspaceCommandsChanged);
    // Nothing is published yet, so the commands have no workspace to reach and must simply return.
    runWorkspaceCommands();
    EXPECT_FALSE(commands.areWorkspaceCommandsEnabled());

    commands.publishWorkspaceActions(workspace.actions(true));
    EXPECT_FALSE(commands.areWorkspaceCommandsEnabled()); // another window has the focus
    runWorkspaceCommands();
    EXPECT_TRUE(workspace.calls.isEmpty());

    commands.setMainWindowActive(true);
    EXPECT_TRUE(commands.areWorkspaceCommandsEnabled());
    EXPECT_TRUE(commands.isPutBackEnabled());
    runWorkspaceCommands();
    EXPECT_EQ(workspace.calls, (QStringList{"open unusedApps", "scan", "putBack"}));

    // A removal waits for confirmation.
    commands.withdrawWorkspaceActions();
    EXPECT_FALSE(commands.areWorkspaceCommandsEnabled());
    EXPECT_FALSE(commands.isPutBackEnabled());
    runWorkspaceCommands();
    // Still the three calls from before the withdrawal.
    EXPECT_EQ(workspace.calls.size(), 3);
    // Publishing, activating the window and withdrawing make three changes. Running the commands
    // in between adds no signal.
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(AppCommandsTest, PutBackIsOfferedOnlyWhileTheWorkspaceHasOneAndEachCommandReadsTheActionsAgain)
{
    commands.setMainWindowActive(true);
    commands.publishWorkspaceActions(workspace.actions(false));
    EXPECT_TRUE(commands.areWorkspaceCommandsEnabled());
    EXPECT_FALSE(commands.isPutBackEnabled());
    // Calling an empty std::function throws, so the command has to check for one before it runs.
    commands.putBackLastRemoval();
    EXPECT_TRUE(workspace.calls.isEmpty());

    FakeWorkspace later;
    // Published without a withdrawal in between, so this set replaces the first. The earlier
    // workspace's log staying empty shows that no command kept the old actions.
    commands.publishWorkspaceActions(later.actions(true));
    EXPECT_TRUE(commands.isPutBackEnabled());
    runWorkspaceCommands();
    // Five sections take positions 0 to 4, so 5 is one past the end and -1 lies before the start.
    // Both are ignored, and the log keeps its three entries.
    commands.openSection(5);
    commands.openSection(-1);
    EXPECT_TRUE(workspace.calls.isEmpty());
    EXPECT_EQ(later.calls, (QStringList{"open unusedApps", "scan", "putBack"}));
}

TEST_F(AppCommandsTest, HelpLinksOpenTheirPagesAndAnInvalidBaseAddressDisablesItsItems)
{
    QStringList titles;
    for (const HelpLink &link : commands.helpLinks()) {
        titles << link.title;
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("How Tovrel Works"), QStringLiteral("What\u2019s New"),
                                   QStringLiteral("Report a Problem\u2026")}));
    for (int position = 0; position < 3; ++position) {
        commands.openHelpLink(position);
    }
    EXPECT_EQ(browser.links,
              (QStringList{"https://tovrel.example/#how-it-works", "https://tovrel.example/about/#whats-new",
                           "https://tracker.example/tovrel/issues/new"}));

    // Among these, an address with no scheme, with ftp, with no host or with a space in the host
    // disables both site links. The tracker link has its own base and stays enabled, which also
    // shows that plain http is accepted.
    for (const QString &base : {QString(), QStringLiteral("  "), QStringLiteral("tovrel.example"),
                               QStringLiteral("ftp://tovrel.example"), QStringLiteral("https://"),
                               QStringLiteral("https://tovrel example")}) {
        const QList<HelpLink> links =
            HelpLink::forBaseAddresses(base, QStringLiteral("http://tracker.example"));
        EXPECT_FALSE(links.at(0).isEnabled()) << base.toStdString();
        EXPECT_FALSE(links.at(1).isEnabled()) << base.toStdString();
        EXPECT_TRUE(links.at(2).isEnabled()) << base.toStdString();
        AppCommands withInvalidSite(updater, links, browser);
        withInvalidSite.openHelpLink(0);
    }
    // The three links opened earlier are still the only ones, so opening a disabled link never
    // reached the browser.
    EXPECT_EQ(browser.links.size(), 3);
}

TEST_F(AppCommandsTest, CheckForUpdatesIsOfferedWhenConfiguredAndFollowsWhetherACheckCanRun)
{
    EXPECT_TRUE(commands.offersCheckForUpdates());
    // Being offered and being enabled are separate: the command stays disabled until the
    // controller reports that a check can run.
    EXPECT_FALSE(commands.isCheckForUpdatesEnabled());
    commands.checkForUpdates();
    EXPECT_EQ(update->checks, 0);

    QSignalSpy changed(&commands, &AppCommands::isCheckForUpdatesEnabledChanged);
    update->report(true);
    EXPECT_TRUE(commands.isCheckForUpdatesEnabled());
    EXPECT_EQ(changed.count(), 1);
    commands.checkForUpdates();
    EXPECT_EQ(update->checks, 1);

    // With the null controller the command is left out altogether instead of being shown disabled.
    AppUpdater unconfigured(std::make_unique<NullUpdateController>(), QString());
    EXPECT_FALSE(AppCommands(unconfigured, {}, browser).offersCheckForUpdates());
}

} // namespace
} // namespace tovrel
