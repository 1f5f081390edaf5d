#pragma once

#include "App/AppUpdater.h"
#include "App/HelpLink.h"
#include "App/MenuCommand.h"
#include "App/WorkspaceActions.h"
#include "Platform/SettingsLinkOpener.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <optional>

namespace tovrel {

// The menu bar's commands: their titles, shortcuts and enabled states, and what each does. The section,
// scan and put-back commands act through the actions the workspace publishes, and only while it
// publishes them and the main window is active; each reads them again when it runs.
//
// From C++, the workspace publishes its actions while it is shown and withdraws them while a removal
// waits for confirmation. QML builds the menus from the items below and binds isMainWindowActive.
class AppCommands : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isMainWindowActive READ isMainWindowActive WRITE setMainWindowActive NOTIFY
                   workspaceCommandsChanged)
    Q_PROPERTY(
        bool areWorkspaceCommandsEnabled READ areWorkspaceCommandsEnabled NOTIFY workspaceCommandsChanged)
    Q_PROPERTY(bool isPutBackEnabled READ isPutBackEnabled NOTIFY workspaceCommandsChanged)
    Q_PROPERTY(bool offersCheckForUpdates READ offersCheckForUpdates CONSTANT)
    Q_PROPERTY(
        bool isCheckForUpdatesEnabled READ isCheckForUpdatesEnabled NOTIFY isCheckForUpdatesEnabledChanged)

    Q_PROPERTY(QString fileMenuTitle MEMBER fileMenuTitle CONSTANT)
    Q_PROPERTY(QString editMenuTitle MEMBER editMenuTitle CONSTANT)
    Q_PROPERTY(QString viewMenuTitle MEMBER viewMenuTitle CONSTANT)
    Q_PROPERTY(QString helpMenuTitle MEMBER helpMenuTitle CONSTANT)
    Q_PROPERTY(tovrel::MenuCommand settingsItem MEMBER settingsItem CONSTANT)
    Q_PROPERTY(tovrel::MenuCommand quitItem MEMBER quitItem CONSTANT)
    Q_PROPERTY(tovrel::MenuCommand putBackItem MEMBER putBackItem CONSTANT)
    Q_PROPERTY(QVariantList sectionItems READ sectionItems CONSTANT)
    Q_PROPERTY(tovrel::MenuCommand scanAgainItem MEMBER scanAgainItem CONSTANT)
    Q_PROPERTY(QVariantList helpLinks READ helpLinksForQml CONSTANT)
    Q_PROPERTY(tovrel::MenuCommand checkForUpdatesItem MEMBER checkForUpdatesItem CONSTANT)

public:
    // Menu titles carry their keyboard mnemonic ("&File": Alt+F).
    const QString fileMenuTitle = QStringLiteral("&File");
    const QString editMenuTitle = QStringLiteral("&Edit");
    const QString viewMenuTitle = QStringLiteral("&View");
    const QString helpMenuTitle = QStringLiteral("&Help");
    const MenuCommand settingsItem{QStringLiteral("Settings\u2026"), QStringLiteral("Ctrl+,")};
    const MenuCommand quitItem{QStringLiteral("Quit"), QStringLiteral("Ctrl+Q")};
    const MenuCommand putBackItem{QStringLiteral("Put Back Last Removal"), QStringLiteral("Ctrl+Alt+Z")};
    const MenuCommand scanAgainItem{QStringLiteral("Scan Again"), QStringLiteral("Ctrl+R")};
    const MenuCommand checkForUpdatesItem{QStringLiteral("Check for Updates\u2026"), QString()};

    // `links` opens the Help menu's pages; it must outlive the commands, as must `updater`.
    AppCommands(AppUpdater &updater, QList<HelpLink> helpLinks, SettingsLinkOpener &links,
                QObject *parent = nullptr);

    // The workspace's side.

    void publishWorkspaceActions(WorkspaceActions actions);
    void withdrawWorkspaceActions();

    // Enabled states.

    bool isMainWindowActive() const { return m_isMainWindowActive; }
    void setMainWindowActive(bool isActive);
    // The section commands and "Scan Again".
    bool areWorkspaceCommandsEnabled() const { return focusedWorkspace().has_value(); }
    bool isPutBackEnabled() const;
    bool offersCheckForUpdates() const { return m_updater.isConfigured(); }
    bool isCheckForUpdatesEnabled() const { return m_updater.canCheckForUpdates(); }

    // The commands; each does nothing while disabled.

    // The section at that place of the dock, counted from 0.
    Q_INVOKABLE void openSection(int position);
    Q_INVOKABLE void scanAgain();
    Q_INVOKABLE void putBackLastRemoval();
    Q_INVOKABLE void checkForUpdates();
    // The Help link at that place, counted from 0.
    Q_INVOKABLE void openHelpLink(int position);
    // Asks the application to quit; a quit waits for the moves under way.
    Q_INVOKABLE static void quit();

    // One item per section in dock order, titled like the section, Ctrl+1 to Ctrl+5.
    static QList<MenuCommand> sectionCommands();
    QVariantList sectionItems() const;
    const QList<HelpLink> &helpLinks() const { return m_helpLinks; }
    QVariantList helpLinksForQml() const;

signals:
    void workspaceCommandsChanged();
    void isCheckForUpdatesEnabledChanged();

private:
    // The published actions while the main window is active: what the commands act through.
    std::optional<WorkspaceActions> focusedWorkspace() const;

    AppUpdater &m_updater;
    QList<HelpLink> m_helpLinks;
    SettingsLinkOpener &m_links;
    std::optional<WorkspaceActions> m_workspace;
    bool m_isMainWindowActive = false;
};

} // namespace tovrel
