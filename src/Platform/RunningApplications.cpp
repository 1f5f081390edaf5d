#include "Platform/RunningApplications.h"

#include "Platform/BundleInfo.h"
#include "Platform/ProcStatReader.h"
#include "Platform/PropertyListReader.h"

#include <QVariantMap>

#include <algorithm>
#include <unistd.h>
#include <utility>

namespace tovrel {

namespace {

const QString bundleMarker = QStringLiteral(".app/Contents/MacOS/");

// Property lists write flags as Booleans, numbers or texts such as "YES".
bool isSet(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed().toLower();
        return text == QLatin1String("1") || text == QLatin1String("yes") || text == QLatin1String("true");
    }
    return value.toBool();
}

QString firstNonEmptyText(const QVariantMap &information, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QString text =
            PropertyListReader::textValue(information, QLatin1String(key)).value_or(QString()).trimmed();
        if (!text.isEmpty()) {
            return text;
        }
    }
    return {};
}

} // namespace

ProcRunningApplicationsProvider::ProcRunningApplicationsProvider(QString procRoot)
    : ProcRunningApplicationsProvider(std::move(procRoot), static_cast<qint32>(::getpid()), ::getuid())
{}

ProcRunningApplicationsProvider::ProcRunningApplicationsProvider(QString procRoot, qint32 ownPid,
                                                                 quint32 ownUserId)
    : m_procRoot(procRoot), m_reader(procRoot), m_signaller(procRoot, ownPid, ownUserId),
      m_ownUserId(ownUserId)
{}

QList<RunningApplication> ProcRunningApplicationsProvider::runningApplications() const
{
    const std::optional<qint64> bootTime = ProcStatReader(m_procRoot).bootTime();
    QList<qint32> ids = m_reader.processIds();
    std::sort(ids.begin(), ids.end());
    QList<RunningApplication> applications;
    for (const qint32 pid : ids) {
        if (std::optional<RunningApplication> found = application(pid, bootTime)) {
            applications.append(std::move(*found));
        }
    }
    return applications;
}

std::optional<RunningApplication>
ProcRunningApplicationsProvider::application(qint32 pid, std::optional<qint64> bootTime) const
{
    // The link is the cheaper test and rules out nearly every process, so it comes first.
    const std::optional<QString> executable = m_reader.executablePath(pid);
    const qsizetype marker = executable ? executable->lastIndexOf(bundleMarker) : -1;
    if (marker < 0 || marker + bundleMarker.size() == executable->size() ||
        m_reader.effectiveUserId(pid) != m_ownUserId) {
        return std::nullopt;
    }
    RunningApplication application;
    application.processIdentifier = pid;
    application.executablePath = *executable;
    application.bundlePath = executable->left(marker + 4);
    const QString bundleName =
        application.bundlePath.mid(application.bundlePath.lastIndexOf(QLatin1Char('/')) + 1);
    if (bundleName.size() <= 4) {
        return std::nullopt;
    }
    const QVariantMap information = BundleInfo::read(ConfinedFolder(application.bundlePath));
    application.bundleIdentifier =
        PropertyListReader::textValue(information, QStringLiteral("CFBundleIdentifier"))
            .value_or(QString())
            .trimmed();
    application.localizedName = firstNonEmptyText(information, {"CFBundleDisplayName", "CFBundleName"});
    if (application.localizedName.isEmpty()) {
        application.localizedName = bundleName.chopped(4);
    }
    application.isRegularActivationPolicy = !isSet(information.value(QStringLiteral("LSUIElement"))) &&
                                            !isSet(information.value(QStringLiteral("LSBackgroundOnly")));
    // Without a boot time (a quit request) the start is of no use, so its file is not read.
    const std::optional<ProcessStat> stat = bootTime ? m_reader.stat(pid) : std::nullopt;
    if (stat) {
        const qint64 ticksPerSecond = ProcessStatReader::clockTicksPerSecond();
        application.launchDate = QDateTime::fromMSecsSinceEpoch(
            *bootTime * 1000 + static_cast<qint64>(stat->startTicks) * 1000 / ticksPerSecond);
    }
    return application;
}

bool ProcRunningApplicationsProvider::terminate(const ProcessIdentity &expected, bool force) const
{
    // The signal is refused if the id changed hands after the application test: the signaller judges
    // the expected identity on the process it pins.
    if (!application(expected.pid, std::nullopt)) {
        return false;
    }
    return m_signaller.send(expected, force) == SignalOutcome::delivered;
}

} // namespace tovrel
