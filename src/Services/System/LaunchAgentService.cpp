#include "Services/System/LaunchAgentService.h"

#include "Models/PathComponents.h"
#include "Platform/FileWalker.h"
#include "Platform/NameCollator.h"
#include "Platform/PathForms.h"
#include "Platform/PropertyListReader.h"
#include "Services/System/LaunchctlListParser.h"

#include <QHash>
#include <QVariantList>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <utility>

#include <unistd.h>

namespace tovrel {

namespace {

using StatusMap = QHash<QString, LaunchctlJobStatus>;

StatusMap fetchLaunchctlStatus(const LaunchctlRunner &launchctl)
{
    const std::optional<QByteArray> output = launchctl.list();
    return output ? LaunchctlListParser::parse(*output) : StatusMap();
}

std::optional<bool> booleanValue(const QVariantMap &plist, const QString &key)
{
    const QVariant value = plist.value(key);
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    return std::nullopt;
}

// "Program", else the first of "ProgramArguments" when that is a non-empty list of texts.
std::optional<QString> programPath(const QVariantMap &plist)
{
    if (const auto program = PropertyListReader::textValue(plist, QStringLiteral("Program"))) {
        return program;
    }
    const QVariant arguments = plist.value(QStringLiteral("ProgramArguments"));
    if (arguments.typeId() != QMetaType::QVariantList) {
        return std::nullopt;
    }
    const QVariantList list = arguments.toList();
    const bool allTexts = std::all_of(
        list.cbegin(), list.cend(), [](const QVariant &item) { return item.typeId() == QMetaType::QString; });
    if (list.isEmpty() || !allTexts) {
        return std::nullopt;
    }
    return list.first().toString();
}

// A property list that cannot be read (damaged, padded past the reader's limit, nested too deeply) still
// stands for an agent: hiding it would let a startup helper keep itself out of view. It is listed under its
// file name, with nothing the list would have said.
LaunchAgentItem readAgent(const QString &path, bool isUserOwned, const StatusMap &statuses)
{
    const QVariantMap plist = PropertyListReader::readDictionary(path).value_or(QVariantMap());
    LaunchAgentItem item;
    item.id = item.plistURL = path;
    item.label = PropertyListReader::textValue(plist, QStringLiteral("Label"))
                     .value_or(deletingPathExtension(lastPathComponent(path)));
    item.programPath = programPath(plist);
    item.runAtLoad = booleanValue(plist, QStringLiteral("RunAtLoad")).value_or(false);
    item.keepAlive = booleanValue(plist, QStringLiteral("KeepAlive"))
                         .value_or(plist.contains(QStringLiteral("KeepAlive")));
    item.isDisabledInPlist = booleanValue(plist, QStringLiteral("Disabled")).value_or(false);
    item.isUserOwned = isUserOwned;
    item.isAppleItem = item.label.toLower().startsWith(u"com.apple.");
    const LaunchctlJobStatus status = statuses.value(item.label);
    item.loadedPID = status.pid;
    item.lastExitStatus = status.exit;
    return item;
}

// The visible property-list files directly in a folder (a link to one counts), in name order.
QStringList agentFiles(const QString &folder)
{
    FileWalkOptions options;
    options.includeHidden = false;
    options.followRootSymlink = true;
    QStringList files;
    FileWalker(std::move(options)).walk(folder, [&files](const FileEntry &entry) {
        if (entry.depth == 0)
            return entry.kind == FileKind::directory ? WalkAction::proceed : WalkAction::skipChildren;
        const QString path = entry.path();
        const std::optional<FileEntry> target =
            entry.kind == FileKind::symlink ? FileWalker::entryAt(path, true) : entry;
        if (target && target->kind == FileKind::file && lowerCasedExtension(path) == u"plist")
            files.append(path);
        return WalkAction::skipChildren;
    });
    files.sort();
    return files;
}

void appendAgents(const QString &folder, bool isUserOwned, const StatusMap &statuses,
                  QList<LaunchAgentItem> &agents)
{
    for (const QString &path : agentFiles(folder))
        agents << readAgent(path, isUserOwned, statuses);
}

} // namespace

LaunchAgentService::LaunchAgentService(const QString &homeDirectory,
                                       std::optional<PathSafetyGuard> safetyGuard, LaunchctlRunner launchctl,
                                       QString machineAgentsFolder, std::shared_ptr<const TrashBackend> trash)
    : m_homeDirectory(PathForms::standardized(homeDirectory)),
      m_safetyGuard(safetyGuard ? std::move(*safetyGuard) : PathSafetyGuard(homeDirectory)),
      m_launchctl(std::move(launchctl)), m_machineAgentsFolder(std::move(machineAgentsFolder)),
      m_trash(std::move(trash))
{}

QFuture<QList<LaunchAgentItem>> LaunchAgentService::fetchLaunchAgents() const
{
    return QtConcurrent::run([service = *this] { return service.listAgents(); });
}

QFuture<LaunchAgentRemovalResult>
LaunchAgentService::unloadAndTrashUserAgent(const LaunchAgentItem &agent) const
{
    return QtConcurrent::run([service = *this, agent] { return service.removeAgent(agent); });
}

QList<LaunchAgentItem> LaunchAgentService::listAgents() const
{
    const StatusMap statuses = fetchLaunchctlStatus(m_launchctl);
    QList<LaunchAgentItem> agents;
    appendAgents(m_homeDirectory + QStringLiteral("/Library/LaunchAgents"), true, statuses, agents);
    appendAgents(m_machineAgentsFolder, false, statuses, agents);
    std::stable_sort(agents.begin(), agents.end(),
                     [](const LaunchAgentItem &left, const LaunchAgentItem &right) {
                         if (left.isUserOwned != right.isUserOwned) {
                             return left.isUserOwned;
                         }
                         if (left.loadedPID.has_value() != right.loadedPID.has_value()) {
                             return left.loadedPID.has_value();
                         }
                         return NameCollator::lessThan(left.label, right.label);
                     });
    return agents;
}

LaunchAgentRemovalResult LaunchAgentService::removeAgent(const LaunchAgentItem &agent) const
{
    const PathValidationResult verdict =
        m_safetyGuard.renewed().validateTrashOperation(agent.plistURL, UserLaunchAgentContext{});
    if (!verdict.isAllowed()) {
        return ServiceError{ServiceError::safetyDomain, 1, verdict.blockedSentence().value_or(QString())};
    }
    // An agent launchd does not know fails to unload; its property list goes to the Trash all the same.
    m_launchctl.bootout(agent.plistURL, ::getuid());
    const TrashMoveResult moved = m_trash->moveToTrash(agent.plistURL);
    if (!moved.succeeded()) {
        return ServiceError{ServiceError::trashDomain, moved.error->errorNumber, moved.error->description};
    }
    if (moved.trashPath.isEmpty()) {
        return std::optional<TrashedItem>();
    }
    return std::optional<TrashedItem>(TrashedItem{agent.plistURL, moved.trashPath, moved.receipt});
}

} // namespace tovrel
