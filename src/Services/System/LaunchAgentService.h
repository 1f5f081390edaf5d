#pragma once

#include "Models/LaunchAgentItem.h"
#include "Models/ServiceError.h"
#include "Models/TrashedItem.h"
#include "Platform/FreedesktopTrash.h"
#include "Platform/LaunchctlRunner.h"
#include "Services/Safety/PathSafetyGuard.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace tovrel {

// Success carries the item that can be put back (none when the Trash gave no location); failure
// carries the guard's refusal or the Trash's error.
using LaunchAgentRemovalResult = std::variant<std::optional<TrashedItem>, ServiceError>;

// Lists the launch agents of the user's and the machine's LaunchAgents folders with their launchd
// status, and removes a user's own agent by unloading it and moving its property list to the Trash.
// A value: both operations work on a copy in a background task.
class LaunchAgentService
{
public:
    static inline const QString defaultMachineAgentsFolder = QStringLiteral("/Library/LaunchAgents");

    // Without a guard, the default guard for the given home folder is built.
    explicit LaunchAgentService(
        const QString &homeDirectory, std::optional<PathSafetyGuard> safetyGuard = std::nullopt,
        LaunchctlRunner launchctl = LaunchctlRunner(),
        QString machineAgentsFolder = defaultMachineAgentsFolder,
        std::shared_ptr<const TrashBackend> trash = std::make_shared<FreedesktopTrash>());

    const QString &homeDirectory() const { return m_homeDirectory; }
    const PathSafetyGuard &safetyGuard() const { return m_safetyGuard; }

    // The agents of both folders: the user's first, running ones first among equals, then by label.
    // Never fails; what cannot be read is left out.
    QFuture<QList<LaunchAgentItem>> fetchLaunchAgents() const;

    // Nothing is unloaded or moved when the guard refuses. The move follows the unload whatever
    // launchctl answered.
    QFuture<LaunchAgentRemovalResult> unloadAndTrashUserAgent(const LaunchAgentItem &agent) const;

private:
    QList<LaunchAgentItem> listAgents() const;
    LaunchAgentRemovalResult removeAgent(const LaunchAgentItem &agent) const;

    QString m_homeDirectory;
    PathSafetyGuard m_safetyGuard;
    LaunchctlRunner m_launchctl;
    QString m_machineAgentsFolder;
    std::shared_ptr<const TrashBackend> m_trash;
};

} // namespace tovrel
