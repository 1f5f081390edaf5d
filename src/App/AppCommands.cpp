/*
 * Routes menu commands to the workspace's callbacks, the updater or the link opener. Workspace
 * commands read their actions through focusedWorkspace(), so one gate decides both what shows as
 * enabled and what may run. Publishing, withdrawing and a change of window activity share one
 * signal, on which QML reads those states again.
 */
#include "App/AppCommands.h"

#include "ViewModels/Gadgets/GadgetList.h"

#include <QCoreApplication>

namespace tovrel {

AppCommands::AppCommands(AppUpdater &updater, QList<HelpLink> helpLinks, SettingsLinkOpener &links,
                         QObject *parent)
    : QObject(parent), m_updater(updater), m_helpLinks(std::move(helpLinks)), m_links(links)
{
    connect(&m_updater, &AppUpdater::canCheckForUpdatesChanged, this,
            &AppCommands::isCheckForUpdatesEnabledChanged);
}

void AppCommands::publishWorkspaceActions(WorkspaceActions actions)
{
    m_workspace = std::move(actions);
    // Sent on each publication, since a new set may gain or lose putBack while the workspace stays
    // available.
    emit workspaceCommandsChanged();
}

void AppCommands::withdrawWorkspaceActions()
{
    m_workspace.reset();
    emit workspaceCommandsChanged();
}

std::optional<WorkspaceActions> AppCommands::focusedWorkspace() const
{
    if (!m_isMainWindowActive) {
        return std::nullopt;
    }
    // Returned by value, so a command's copy stays valid if the callback it runs publishes or
    // withdraws actions.
    return m_workspace;
}

void AppCommands::setMainWindowActive(bool isActive)
{
    if (m_isMainWindowActive != isActive) {
        m_isMainWindowActive = isActive;
        emit workspaceCommandsChanged();
    }
}

bool AppCommands::isPutBackEnabled() const
{
    const std::optional<WorkspaceActions> workspace = focusedWorkspace();
    return workspace && workspace->putBack;
}

void AppCommands::openSection(int position)
{
    const auto sections = allCases<NavigationSection>();
    const std::optional<WorkspaceActions> workspace = focusedWorkspace();
    // The position comes from QML, so both ends are checked before it indexes the sections: with
    // five, 0 to 4 pass.
    if (workspace && workspace->open && position >= 0 && position < qsizetype(sections.size())) {
        workspace->open(sections[position]);
    }
}

void AppCommands::scanAgain()
{
    const std::optional<WorkspaceActions> workspace = focusedWorkspace();
    if (workspace && workspace->scan) {
        workspace->scan();
    }
}

void AppCommands::putBackLastRemoval()
{
    const std::optional<WorkspaceActions> workspace = focusedWorkspace();
    if (workspace && workspace->putBack) {
        workspace->putBack();
    }
}

void AppCommands::checkForUpdates()
{
    if (offersCheckForUpdates() && isCheckForUpdatesEnabled()) {
        m_updater.checkForUpdates();
    }
}

void AppCommands::openHelpLink(int position)
{
    if (position >= 0 && position < m_helpLinks.size() && m_helpLinks.at(position).isEnabled()) {
        m_links.open(m_helpLinks.at(position).address);
    }
}

void AppCommands::quit()
{
    QCoreApplication::quit();
}

QList<MenuCommand> AppCommands::sectionCommands()
{
    QList<MenuCommand> commands;
    for (const NavigationSection section : allCases<NavigationSection>()) {
        // The size is read before the append: the first section sees 0 and gets Ctrl+1, the next
        // sees 1 and gets Ctrl+2.
        commands.append({title(section), QStringLiteral("Ctrl+") + QString::number(commands.size() + 1)});
    }
    return commands;
}

QVariantList AppCommands::sectionItems() const
{
    return gadgetList<MenuCommand>(sectionCommands());
}

QVariantList AppCommands::helpLinksForQml() const
{
    return gadgetList<HelpLink>(m_helpLinks);
}

} // namespace tovrel
