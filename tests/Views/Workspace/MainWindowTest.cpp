/*
 * Runs the real main window over a test application state and works it by keyboard, mouse and
 * accessibility interface. The fixture makes the state, prepares the engine and loads the window;
 * tests then find its objects by name. Shortcuts and menu items go through the shared commands to
 * the workspace and from there into the state, where the tests read the effect. Tests that send
 * input activate the window first.
 */
#include "App/AppCommands.h"
#include "App/AppUpdater.h"
#include "Views/Theme/Glass.h"
#include "Views/ViewEnvironment.h"
#include "Views/Workspace/MainWindowLoader.h"
#include "support/AppStateFixture.h"
#include "support/QtPrinting.h"
#include "support/RecordingLinkOpener.h"
#include "support/Views/AccessibilityAudit.h"
#include "support/Views/ObjectSearch.h"
#include "support/Views/QmlScene.h"

#include <QAccessible>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickGraphicsConfiguration>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace tovrel {
namespace {

class MainWindowTest : public test::AppStateFixture
{
protected:
    // The order is fixed: the window is loaded with a pointer to the state and through the
    // prepared engine. If no window comes back, the fatal failure keeps the test body from
    // running.
    void SetUp() override
    {
        makeState();
        ViewEnvironment::prepareEngine(engine);
        window = loadMainWindow(engine, {state.get(), &updater, &commands});
        ASSERT_NE(window, nullptr);
    }

    // The object has to exist. A wrong name is reported here, before a caller uses the result.
    QObject *find(const char *objectName) const
    {
        QObject *found = window->findChild<QObject *>(QLatin1String(objectName));
        EXPECT_NE(found, nullptr) << objectName;
        return found;
    }

    QVariant read(const char *objectName, const char *property) const
    {
        return find(objectName)->property(property);
    }

    // The text, the shortcut and whether the item is enabled.
    QString item(const char *objectName) const
    {
        QString described = read(objectName, "text").toString();
        const QString shortcut = read(objectName, "shortcut").toString();
        // Without a shortcut no space is added, so such an item reads as its text alone.
        if (!shortcut.isEmpty()) {
            described += QLatin1Char(' ') + shortcut;
        }
        return described + (read(objectName, "enabled").toBool() ? QString() : QStringLiteral(" (disabled)"));
    }

    // A control of the toolkit's own, made in `parent` as the window's pages make theirs.
    QObject *make(const QByteArray &qml, QQuickItem *parent)
    {
        // Uses the window's own engine, so the control gets the same preparation as the pages.
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Controls.Basic\n" + qml, QUrl());
        // Gives null when the QML does not compile, in which case the error string says why.
        QObject *made = component.create();
        EXPECT_NE(made, nullptr) << component.errorString().toStdString();
        if (made) {
            // This parent owns the control and deletes it. It does not make it appear in the
            // window.
            made->setParent(parent);
        }
        if (auto *item = qobject_cast<QQuickItem *>(made)) {
            // The visual parent is a separate link: it places the item in the window's scene, from
            // which it inherits its palette.
            item->setParentItem(parent);
        }
        return made;
    }

    void activate() const
    {
        // Activation takes effect later, through the event loop, and shortcuts work only in an
        // active window, hence the wait.
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // The commands keep to the updater and the link opener, so both are declared before them. The
    // engine comes after all three and is destroyed before them, as the QML it runs uses them.
    AppUpdater updater{std::make_unique<NullUpdateController>(), QString()};
    test::RecordingLinkOpener browser;
    // The web site's base address is not set; the issue tracker's is.
    AppCommands commands{
        updater, HelpLink::forBaseAddresses(QString(), QStringLiteral("https://tracker.example")), browser};
    QStringList workspaceCalls;
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
};

TEST_F(MainWindowTest, OpensTitledWithTheScreensAtTheirSizeBelowTheMenuBarAndStartsTheState)
{
    EXPECT_EQ(window->title(), QStringLiteral("Tovrel"));
    const auto *content = window->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->width(), 1200);
    EXPECT_EQ(content->height(), 780);
    // The content alone is 780 high, so the window has to be taller to make room for the menu bar.
    EXPECT_GT(window->height(), 780);
    // Started as on first show: access granted, so the first full scan runs.
    EXPECT_EQ(appScans(), 1);
    EXPECT_EQ(overviewMetrics.cpu.calls(), 2);
}

TEST_F(MainWindowTest, TheWindowHasNoDepthBufferToClearOnEveryFrame)
{
    // A window takes up its graphics configuration when its scene graph starts, so changing the
    // setting later would have no effect.
    EXPECT_FALSE(window->graphicsConfiguration().isDepthBufferEnabledFor2D());
}

TEST_F(MainWindowTest, MenusShowTheCommandsWithTheirShortcutsAndDisableWhatCannotRun)
{
    // The ampersand marks the letter that opens the menu together with Alt.
    EXPECT_EQ(read("fileMenu", "title").toString(), QStringLiteral("&File"));
    EXPECT_EQ(read("editMenu", "title").toString(), QStringLiteral("&Edit"));
    EXPECT_EQ(read("viewMenu", "title").toString(), QStringLiteral("&View"));
    EXPECT_EQ(read("helpMenu", "title").toString(), QStringLiteral("&Help"));

    EXPECT_EQ(item("settingsAction"), QStringLiteral("Settings\u2026 Ctrl+,"));
    EXPECT_EQ(item("quitAction"), QStringLiteral("Quit Ctrl+Q"));
    EXPECT_EQ(item("putBackAction"), QStringLiteral("Put Back Last Removal Ctrl+Alt+Z (disabled)"));
    // The window was not activated and no workspace has offered its actions yet, so the sections
    // and the scan are disabled. Settings and Quit do not depend on a workspace.
    EXPECT_EQ(item("sectionAction0"), QStringLiteral("Home Ctrl+1 (disabled)"));
    EXPECT_EQ(item("sectionAction4"), QStringLiteral("Speed Ctrl+5 (disabled)"));
    EXPECT_EQ(item("scanAgainAction"), QStringLiteral("Scan Again Ctrl+R (disabled)"));
    // The first two links need the web site's address, which the fixture leaves empty. The third
    // uses the issue tracker's address and is enabled.
    EXPECT_EQ(item("helpLinkAction0"), QStringLiteral("How Tovrel Works (disabled)"));
    EXPECT_EQ(item("helpLinkAction1"), QStringLiteral("What\u2019s New (disabled)"));
    EXPECT_EQ(item("helpLinkAction2"), QStringLiteral("Report a Problem\u2026"));
    // With an updater that cannot update, the item is left out and not just disabled. The search
    // is made directly, since find() counts a null result as a failure.
    EXPECT_EQ(window->findChild<QObject *>(QStringLiteral("checkForUpdatesAction")), nullptr);
}

TEST_F(MainWindowTest, ShortcutsReachThePublishedWorkspaceBeforeAnyMenuWasOpened)
{
    activate();
    // Takes back what the shown workspace had offered, so the key press below has nothing to call
    // and the section stays as it was.
    commands.withdrawWorkspaceActions();
    QTest::keyClick(window, Qt::Key_3, Qt::ControlModifier);
    EXPECT_TRUE(workspaceCalls.isEmpty());
    EXPECT_EQ(state->selectedSection(), NavigationSection::overview);

    // These actions record calls instead of acting. putBack is left empty, so its menu item stays
    // disabled while the others become enabled.
    commands.publishWorkspaceActions(
        {.open = [this](NavigationSection section) { workspaceCalls << rawValue(section); },
         .scan = [this] { workspaceCalls << QStringLiteral("scan"); },
         .putBack = {}});
    EXPECT_EQ(item("sectionAction2"), QStringLiteral("Apps Ctrl+3"));
    EXPECT_EQ(item("putBackAction"), QStringLiteral("Put Back Last Removal Ctrl+Alt+Z (disabled)"));
    QTest::keyClick(window, Qt::Key_3, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
    // Ctrl+Alt+Z was pressed as well, but with no action behind it nothing is recorded.
    EXPECT_EQ(workspaceCalls, (QStringList{"unusedApps", "scan"}));
}

TEST_F(MainWindowTest, TheWorkspaceShownOffersItsSectionsToTheMenu)
{
    activate();
    EXPECT_EQ(item("sectionAction2"), QStringLiteral("Apps Ctrl+3"));
    // Set to something other than three months first, so the check below shows that opening the
    // section resets the age.
    state->unusedAppsViewModel()->setAge(UnusedAge::oneYear);
    QTest::keyClick(window, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(state->selectedSection(), NavigationSection::unusedApps);
    EXPECT_EQ(state->unusedAppsViewModel()->age(), UnusedAge::threeMonths);
    EXPECT_EQ(window->minimumWidth(), 980);
}

TEST_F(MainWindowTest, SettingsOpensItsWindowAndClosingTheMainWindowQuitsWithItOpen)
{
    activate();
    QTest::keyClick(window, Qt::Key_Comma, Qt::ControlModifier);
    auto *settings = window->findChild<QQuickWindow *>(QStringLiteral("settingsWindow"));
    // The window is found only after the shortcut has opened it, as a child of the main window.
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->isVisible());
    EXPECT_EQ(settings->title(), QStringLiteral("Settings"));
    EXPECT_EQ(settings->width(), 480);

    // A window with a transient parent does not keep the application running once the last primary
    // window closes.
    EXPECT_EQ(settings->transientParent(), window);
}

// The menu bar is a named node, and so is each of its menus' titles, once a screen reader connects.
TEST_F(MainWindowTest, TheMenuBarAndItsTitlesAreNamed)
{
    // Has to come before the queries, as the names and roles are set up once a screen reader is
    // active.
    test::activateAccessibility();
    auto *bar = window->property("menuBar").value<QQuickItem *>();
    ASSERT_NE(bar, nullptr);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(bar);
    EXPECT_EQ(node->role(), QAccessible::MenuBar);
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Menu bar"));
    QStringList titles;
    for (int index = 0; index < node->childCount(); ++index) {
        titles << node->child(index)->text(QAccessible::Name);
    }
    // The names come in menu order and without the ampersand that the titles carry.
    EXPECT_EQ(titles, (QStringList{"File", "Edit", "View", "Help"}));
}

// A click on a title opens its menu whenever the menu is closed, however it closed last, with the
// pointer resting on the title all along; a click on the open menu's title closes it.
TEST_F(MainWindowTest, AClickOnATitleOpensItsClosedMenuHoweverTheMenuClosed)
{
    activate();
    auto *bar = window->property("menuBar").value<QQuickItem *>();
    QQuickItem *title = nullptr;
    // The titles follow the pointer, as they do on a desktop; the offscreen platform has no hover.
    bar->setProperty("hoverEnabled", true);
    // Index 2 is the third title, View. The call goes by name because the menu bar's C++ class is
    // not public.
    QMetaObject::invokeMethod(bar, "itemAt", Q_RETURN_ARG(QQuickItem *, title), Q_ARG(int, 2));
    ASSERT_NE(title, nullptr);
    QObject *menu = find("viewMenu");
    // Mouse events are sent in window coordinates, so the middle of the title is mapped to the
    // scene.
    const QPoint onTitle = title->mapToScene(title->boundingRect().center()).toPoint();
    const auto clickTitle = [&] { QTest::mouseClick(window, Qt::LeftButton, {}, onTitle); };
    // Open and shut are not opposites here: `opened` turns true after the opening transition, and
    // `visible` turns false after the closing one. While a transition runs neither holds, so each
    // wait ends in a settled state.
    const auto isOpen = [menu] { return menu->property("opened").toBool(); };
    const auto isShut = [menu] { return !menu->property("visible").toBool(); };
    const struct
    {
        const char *how;
        std::function<void()> close;
    } closings[] = {{"Escape", [&] { QTest::keyClick(window, Qt::Key_Escape); }},
                    {"an item chosen by key",
                     [&] {
                         // Down moves to the first item and Return chooses it, which closes the
                         // menu.
                         QTest::keyClick(window, Qt::Key_Down);
                         QTest::keyClick(window, Qt::Key_Return);
                     }},
                    {"a click on the title", clickTitle}};
    // Moved once and then left there, so the pointer rests on the title through all three ways of
    // closing.
    QTest::mouseMove(window, onTitle);
    for (const auto &closing : closings) {
        SCOPED_TRACE(closing.how);
        clickTitle();
        ASSERT_TRUE(QTest::qWaitFor(isOpen));
        closing.close();
        ASSERT_TRUE(QTest::qWaitFor(isShut));
        // The point of each round: one click must open the menu again, whichever way it was
        // closed.
        clickTitle();
        EXPECT_TRUE(QTest::qWaitFor(isOpen));
        clickTitle();
        // Asserted, because the next round starts from a closed menu.
        ASSERT_TRUE(QTest::qWaitFor(isShut));
    }
}

// From the keyboard: Alt and a title's letter opens its menu, Escape closes it, and the same keys open
// it again.
TEST_F(MainWindowTest, ATitlesLetterOpensItsMenuAgainAfterEscape)
{
    activate();
    QObject *menu = find("viewMenu");
    // The second round shows that Escape leaves nothing behind that would swallow the keys.
    // Waiting for the menu to disappear keeps the second Alt+V from arriving while it is still
    // closing.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QTest::keyClick(window, Qt::Key_V, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->property("opened").toBool(); }));
        QTest::keyClick(window, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->property("visible").toBool(); }));
    }
}

// The windows an assistive technology lists, by name.
QStringList accessibleWindows()
{
    QStringList names;
    // The accessible node of the application has the windows as its children.
    QAccessibleInterface *application = QAccessible::queryAccessibleInterface(qApp);
    for (int index = 0; index < application->childCount(); ++index) {
        names << application->child(index)->text(QAccessible::Name);
    }
    return names;
}

// Ctrl+W closes the window for good: assistive technologies list hidden windows too, so it is made
// anew as it opens.
TEST_F(MainWindowTest, SettingsWindowIsAsTallAsItsContentCannotBeResizedAndCtrlWHidesIt)
{
    activate();
    EXPECT_EQ(accessibleWindows(), QStringList{"Tovrel"});
    QTest::keyClick(window, Qt::Key_Comma, Qt::ControlModifier);
    // The guarded pointer turns null when the window is deleted, which tells a destroyed window
    // from a hidden one.
    QPointer<QQuickWindow> settings = window->findChild<QQuickWindow *>(QStringLiteral("settingsWindow"));
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(accessibleWindows().contains(QStringLiteral("Settings")));
    const auto *content =
        qobject_cast<QQuickItem *>(test::findObject(settings->contentItem(), QStringLiteral("settingsView")));
    ASSERT_NE(content, nullptr);
    // The height of a window is a whole number, while the content's implicit height may have a
    // fraction.
    EXPECT_EQ(settings->height(), qRound(content->implicitHeight()));
    // A smallest and a largest size equal to the current one leave no room for resizing.
    EXPECT_EQ(settings->minimumSize(), settings->size());
    EXPECT_EQ(settings->maximumSize(), settings->size());

    // The key must reach the settings window and not the main one, so wait until it is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(settings));
    QTest::keyClick(settings, Qt::Key_W, Qt::ControlModifier);
    // The window is deleted from the event loop, not within the key press.
    EXPECT_TRUE(QTest::qWaitFor([&settings] { return settings.isNull(); }));
    EXPECT_EQ(accessibleWindows(), QStringList{"Tovrel"});
    activate();
    QTest::keyClick(window, Qt::Key_Comma, Qt::ControlModifier);
    // Searched for again, since the guarded pointer was cleared with the old window.
    settings = window->findChild<QQuickWindow *>(QStringLiteral("settingsWindow"));
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->isVisible());
}

// Every window is dark: a control that sets no colours takes the glass colours from it, and disabled
// text is dimmed.
TEST_F(MainWindowTest, ToolkitControlsAreDarkInEveryWindow)
{
    activate();
    QTest::keyClick(window, Qt::Key_Comma, Qt::ControlModifier);
    auto *settings = window->findChild<QQuickWindow *>(QStringLiteral("settingsWindow"));
    ASSERT_NE(settings, nullptr);
    const Glass glass;
    for (QQuickWindow *shown : {window, settings}) {
        SCOPED_TRACE(shown->objectName().toStdString());
        // A plain button that sets no colours, placed in the window's content, so whatever its
        // palette holds is inherited from the window.
        QObject *button = make("Button { text: \"Plain\" }", shown->contentItem());
        ASSERT_NE(button, nullptr);
        const auto *palette = button->property("palette").value<QObject *>();
        EXPECT_TRUE(test::sameColour(test::colour(palette->property("window")), glass.panel));
        EXPECT_TRUE(test::sameColour(test::colour(palette->property("button")), glass.track));
        EXPECT_TRUE(test::sameColour(test::colour(palette->property("buttonText")), glass.text));
        const auto *disabled = palette->property("disabled").value<QObject *>();
        // The disabled text is checked by its opacity: less than half is left.
        EXPECT_LT(test::colour(disabled->property("buttonText")).alphaF(), 0.5);
    }
}

// The pages' sheets stand over the content below the menu bar, not over the whole window.
TEST_F(MainWindowTest, ThePageSheetsAreCentredOnTheContentBelowTheMenuBar)
{
    activate();
    const struct
    {
        Qt::Key section;
        const char *sheet;
        QSizeF size;
    } sheets[] = {{Qt::Key_5, "activitySheet", {1000, 660}}, {Qt::Key_4, "folderSheet", {640, 480}}};
    for (const auto &shown : sheets) {
        SCOPED_TRACE(shown.sheet);
        QTest::keyClick(window, shown.section, Qt::ControlModifier);
        QObject *sheet = nullptr;
        // The page and its sheet may turn up only after the section is opened. The assignment
        // inside the condition keeps the sheet once it is found.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (sheet = window->findChild<QObject *>(QLatin1String(shown.sheet))); }));
        QMetaObject::invokeMethod(sheet, "open");
        ASSERT_TRUE(QTest::qWaitFor([sheet] { return sheet->property("opened").toBool(); }));
        // The parent of the content item is the frame of the whole sheet, whose size and place are
        // checked here.
        const auto *frame = sheet->property("contentItem").value<QQuickItem *>()->parentItem();
        const auto *content = window->property("contentItem").value<QQuickItem *>();
        // Without an offset, being centred on the content and being centred on the window would be
        // the same, and the check below would prove nothing.
        ASSERT_GT(content->mapToScene({0, 0}).y(), 0) << "the menu bar is above the content";
        EXPECT_EQ(frame->size(), shown.size);
        // (600, 390) is the middle of the 1200 by 780 content. The middle of the activity sheet,
        // (500, 330), must land on it; centred on the window it would stand half a menu bar too
        // high.
        EXPECT_EQ(frame->mapToScene({shown.size.width() / 2, shown.size.height() / 2}),
                  content->mapToScene({600, 390}));
        QMetaObject::invokeMethod(sheet, "close");
        // Wait until the sheet is gone before the next shortcut changes the section.
        ASSERT_TRUE(QTest::qWaitFor([sheet] { return !sheet->property("visible").toBool(); }));
    }
}

// Beside the open activity sheet the menu bar stays in reach, for a screen reader too: its commands
// still run, by their shortcuts or from the menus, and going to another section closes the sheet
// with its page.
TEST_F(MainWindowTest, TheMenuBarStaysUsableBesideTheOpenActivitySheet)
{
    activate();
    QTest::keyClick(window, Qt::Key_5, Qt::ControlModifier);
    // Asserted, since the activity sheet belongs to the page of this section.
    ASSERT_EQ(state->selectedSection(), NavigationSection::diagnostics);
    QObject *sheet = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (sheet = window->findChild<QObject *>(QStringLiteral("activitySheet"))); }));
    QMetaObject::invokeMethod(sheet, "open");
    ASSERT_TRUE(QTest::qWaitFor([sheet] { return sheet->property("opened").toBool(); }));
    test::activateAccessibility();
    const QString tree = test::describeTree(window);
    EXPECT_TRUE(tree.contains(QLatin1String("MenuBar \"Menu bar\""))) << tree.toStdString();
    // No "(disabled)" at the end of these three texts: the commands stay available while the sheet
    // is open.
    EXPECT_EQ(item("settingsAction"), QStringLiteral("Settings\u2026 Ctrl+,"));
    EXPECT_EQ(item("sectionAction0"), QStringLiteral("Home Ctrl+1"));
    EXPECT_EQ(item("scanAgainAction"), QStringLiteral("Scan Again Ctrl+R"));

    // Sent while the sheet is still open. The section changes at once, while the sheet may take a
    // moment to disappear.
    QTest::keyClick(window, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(state->selectedSection(), NavigationSection::overview);
    EXPECT_TRUE(QTest::qWaitFor([sheet] { return !sheet->property("visible").toBool(); }));
}

} // namespace
} // namespace tovrel
