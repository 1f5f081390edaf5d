#include "Services/System/LaunchAgentService.h"

#include "Platform/NameCollator.h"
#include "Platform/PathForms.h"
#include "Platform/PropertyListReader.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QVariantList>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <limits>
#include <utility>

#include <unistd.h>

namespace tovrel {

namespace {

struct JobStatus
{
    std::optional<qint32> pid;
    std::optional<qint32> exit;
};

using StatusMap = QHash<QString, JobStatus>;

// A signed 32-bit decimal with an optional sign and nothing else; none for the dash of an idle job.
std::optional<qint32> parseInt32(QStringView text)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty()) {
        return std::nullopt;
    }
    qint64 value = 0;
    for (const QChar character : text) {
        if (character < u'0' || character > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (character.unicode() - u'0');
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<qint32>::max()) {
        return std::nullopt;
    }
    return static_cast<qint32>(value);
}

// Splits at tabs into at most three non-empty columns; the third keeps the rest of the line.
QList<QStringView> splitColumns(QStringView line)
{
    QList<QStringView> columns;
    qsizetype start = 0;
    for (qsizetype index = 0; index < line.size() && columns.size() < 2; ++index) {
        if (line[index] != u'\t') {
            continue;
        }
        if (index > start) {
            columns << line.sliced(start, index - start);
        }
        start = index + 1;
    }
    if (start < line.size()) {
        columns << line.sliced(start);
    }
    return columns;
}

// "PID<TAB>STATUS<TAB>LABEL" lines after a header; a label listed again replaces the earlier entry.
StatusMap parseStatusList(const QByteArray &output)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(output);
    if (decoder.hasError()) {
        return {};
    }
    StatusMap statuses;
    for (const QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
        const QList<QStringView> columns = splitColumns(line);
        if (columns.size() != 3 || columns[2] == u"Label") {
            continue;
        }
        statuses.insert(columns[2].toString(), JobStatus{parseInt32(columns[0]), parseInt32(columns[1])});
    }
    return statuses;
}

StatusMap fetchLaunchctlStatus(const LaunchctlRunner &launchctl)
{
    const std::optional<QByteArray> output = launchctl.list();
    return output ? parseStatusList(*output) : StatusMap();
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

std::optional<LaunchAgentItem> readAgent(const QFileInfo &file, bool isUserOwned, const StatusMap &statuses)
{
    if (file.suffix().toLower() != u"plist") {
        return std::nullopt;
    }
    const std::optional<QVariantMap> plist = PropertyListReader::readDictionary(file.filePath());
    if (!plist) {
        return std::nullopt;
    }
    LaunchAgentItem item;
    item.id = item.plistURL = file.filePath();
    item.label =
        PropertyListReader::textValue(*plist, QStringLiteral("Label")).value_or(file.completeBaseName());
    item.programPath = programPath(*plist);
    item.runAtLoad = booleanValue(*plist, QStringLiteral("RunAtLoad")).value_or(false);
    item.keepAlive = booleanValue(*plist, QStringLiteral("KeepAlive"))
                         .value_or(plist->contains(QStringLiteral("KeepAlive")));
    item.isDisabledInPlist = booleanValue(*plist, QStringLiteral("Disabled")).value_or(false);
    item.isUserOwned = isUserOwned;
    item.isAppleItem = item.label.toLower().startsWith(u"com.apple.");
    const JobStatus status = statuses.value(item.label);
    item.loadedPID = status.pid;
    item.lastExitStatus = status.exit;
    return item;
}

void appendAgents(const QString &folder, bool isUserOwned, const StatusMap &statuses,
                  QList<LaunchAgentItem> &agents)
{
    // Regular files only: a pipe or socket named like a property list would block the reader.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (auto agent = readAgent(entry, isUserOwned, statuses)) {
            agents << std::move(*agent);
        }
    }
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
    return std::optional<TrashedItem>(TrashedItem{agent.plistURL, moved.trashPath});
}

} // namespace tovrel
