#include "Services/Apps/AppScannerService.h"

#include "Models/PathComponents.h"
#include "Platform/BundleInfo.h"
#include "Platform/FileWalker.h"
#include "Platform/MachOArchitectureReader.h"
#include "Platform/PropertyListReader.h"
#include "Services/Apps/AppUsageDetector.h"
#include "Services/Apps/LikelyTrialHint.h"
#include "Services/Files/DirectorySizeCalculator.h"
#include "Services/Files/ParallelMap.h"
#include "Services/Files/ScanThreads.h"
#include "Services/Files/SpotlightMetadataService.h"

#include <QVariantMap>

#include <algorithm>
#include <vector>

namespace tovrel {

namespace {

const QString utilitiesFolderName = QStringLiteral("Utilities");
// The version shown for a bundle that declares none.
const QString missingVersion = QStringLiteral("\u2014");

std::optional<QString> trimmedTextValue(const QVariantMap &info, const QString &key)
{
    const std::optional<QString> value = PropertyListReader::textValue(info, key);
    return value ? std::optional<QString>(value->trimmed()) : std::nullopt;
}

bool isPresent(const std::optional<QString> &value)
{
    return value && !value->isEmpty();
}

// The executable a bundle names, as a single file name inside Contents/MacOS; the bundle's own name when
// it names none. A name that would lead out of that folder gives none.
std::optional<QString> executableFileName(const std::optional<QString> &declared, const QString &fileName)
{
    const QString name = isPresent(declared) ? *declared : fileName;
    if (!isSinglePathComponent(name))
        return std::nullopt;
    return name;
}

} // namespace

AppScannerService::AppScannerService(PathSafetyGuard safetyGuard,
                                     std::shared_ptr<const RunningApplicationsProvider> runningApplications,
                                     const SpotlightMetadataStore &metadataStore)
    : m_safetyGuard(std::move(safetyGuard)),
      m_runningApplications(runningApplications ? std::move(runningApplications)
                                                : std::make_shared<ProcRunningApplicationsProvider>()),
      m_metadataStore(&metadataStore)
{}

QList<InstalledAppItem> AppScannerService::scanInstalledApps(std::stop_token stop) const
{
    QSet<QString> runningBundleIDs;
    for (const RunningApplication &application : m_runningApplications->runningApplications()) {
        if (!application.bundleIdentifier.isEmpty())
            runningBundleIDs.insert(application.bundleIdentifier.toLower());
    }

    const std::optional<QStringList> candidates = candidateBundles(stop);
    if (!candidates)
        return {};

    // The bundles are described and measured on the scan threads; the items keep the order of the
    // candidates.
    const PathSafetyGuard guard = m_safetyGuard.renewed();
    const std::vector<InstalledAppItem> built = mapInParallel<InstalledAppItem>(
        ScanThreads::pool(), std::vector<QString>(candidates->cbegin(), candidates->cend()),
        [&](const QString &bundlePath) {
            return stop.stop_requested() ? InstalledAppItem()
                                         : buildAppItem(bundlePath, runningBundleIDs, guard, stop);
        });
    // Size walks may have been cut short: a stopped scan never returns partial figures.
    if (stop.stop_requested())
        return {};
    QList<InstalledAppItem> items(built.cbegin(), built.cend());

    std::stable_sort(items.begin(), items.end(),
                     [](const InstalledAppItem &left, const InstalledAppItem &right) {
                         return left.sizeBytes > right.sizeBytes;
                     });
    return items;
}

std::optional<QStringList> AppScannerService::candidateBundles(std::stop_token stop) const
{
    FileWalkOptions options;
    options.includeHidden = false;
    options.followRootSymlink = true;
    const FileWalker walker(std::move(options));

    QStringList candidates;
    // Two levels: bundles directly in a root, and bundles directly in a folder of a root other than
    // "Utilities".
    const auto visit = [&candidates](const FileEntry &entry) {
        if (entry.depth == 0)
            return WalkAction::proceed;
        const QString name = entry.name();
        if (lowerCasedExtension(name) == QLatin1String("app")) {
            candidates.append(entry.path());
            return WalkAction::skipChildren;
        }
        if (entry.depth == 1 && entry.kind == FileKind::directory && name != utilitiesFolderName)
            return WalkAction::proceed;
        return WalkAction::skipChildren;
    };
    for (const QString &root : m_safetyGuard.applicationsDirectories()) {
        if (walker.walk(root, visit, stop) == WalkOutcome::cancelled)
            return std::nullopt;
    }
    return candidates;
}

InstalledAppItem AppScannerService::buildAppItem(const QString &bundlePath,
                                                 const QSet<QString> &runningBundleIDs,
                                                 const PathSafetyGuard &guard, std::stop_token stop) const
{
    // An entry that links to a bundle is described through its link; everything read inside the bundle
    // stays inside it: a link there counts as missing.
    const ConfinedFolder bundle = ConfinedFolder::throughOwnLink(bundlePath);
    const QVariantMap info = BundleInfo::read(bundle);

    InstalledAppItem item;
    item.id = bundlePath;
    item.url = bundlePath;
    item.bundleIdentifier = trimmedTextValue(info, QStringLiteral("CFBundleIdentifier")).value_or(QString());

    const QString lastComponent = lastPathComponent(bundlePath);
    const QString fileName = deletingPathExtension(lastComponent);
    const std::optional<QString> displayName = trimmedTextValue(info, QStringLiteral("CFBundleDisplayName"));
    const std::optional<QString> bundleName = trimmedTextValue(info, QStringLiteral("CFBundleName"));
    const std::optional<QString> executableName =
        trimmedTextValue(info, QStringLiteral("CFBundleExecutable"));

    if (isPresent(displayName))
        item.name = *displayName;
    else if (!fileName.isEmpty())
        item.name = fileName;
    else if (isPresent(bundleName))
        item.name = *bundleName;
    else
        item.name = lastComponent;

    for (const std::optional<QString> &candidate :
         {std::optional<QString>(fileName), displayName, bundleName}) {
        if (isPresent(candidate) && !item.alternateNames.contains(*candidate))
            item.alternateNames.append(*candidate);
    }

    const std::optional<QString> shortVersion =
        PropertyListReader::textValue(info, QStringLiteral("CFBundleShortVersionString"));
    const std::optional<QString> bundleVersion =
        PropertyListReader::textValue(info, QStringLiteral("CFBundleVersion"));
    item.version = isPresent(shortVersion)    ? *shortVersion
                   : isPresent(bundleVersion) ? *bundleVersion
                                              : missingVersion;

    item.addedOrModifiedDate = installDate(bundlePath, *m_metadataStore);
    item.isProtectedSystemApp =
        !guard.validateTrashOperation(bundlePath, AppUninstallerBundleContext{}, item.bundleIdentifier)
             .isAllowed();
    item.isCurrentlyRunning =
        !item.bundleIdentifier.isEmpty() && runningBundleIDs.contains(item.bundleIdentifier.toLower());

    // The evidence of use reads the executable's access date, so it comes before anything opens the file.
    const AppUsageResult usage = AppUsageDetector::detectUsage(
        bundlePath, item.bundleIdentifier, item.alternateNames, executableName, item.isCurrentlyRunning,
        guard.homeDirectory(), QDateTime::currentDateTime(), *m_metadataStore);
    item.lastUsedDate = usage.lastUsedDate;
    item.lastUsedSource = usage.lastUsedDate ? usage.source : AppUsageSource::neverOpened;

    if (!item.isProtectedSystemApp) {
        item.likelyTrialReason = LikelyTrialHint::detectLikelyTrialReason(
            bundlePath, item.name, item.bundleIdentifier, item.lastUsedDate, item.addedOrModifiedDate);
    }

    if (const std::optional<QString> executable = executableFileName(executableName, fileName)) {
        const FileDescriptor file = bundle.openRegularFile(QStringLiteral("Contents/MacOS/") + *executable);
        if (file.isValid())
            item.architecture =
                detectArchitecture(MachOArchitectureReader::architecturesOfOpenFile(file.get()));
    }
    item.sizeBytes = DirectorySizeCalculator::allocatedSize(bundlePath, stop);
    return item;
}

std::optional<QDateTime> AppScannerService::installDate(const QString &bundlePath,
                                                        const SpotlightMetadataStore &metadataStore)
{
    if (std::optional<QDateTime> added = SpotlightMetadataService::dateAdded(bundlePath, metadataStore))
        return added;
    // Linux records no date of arrival in a folder. The status change date is the nearest: moving or
    // copying a bundle into place sets it, and unpacking an old archive cannot backdate it.
    const std::optional<FileEntry> entry = FileWalker::entryAt(bundlePath);
    if (!entry)
        return std::nullopt;
    return entry->statusChangeDate();
}

AppArchitecture AppScannerService::detectArchitecture(const QList<qint32> &executableArchitectures)
{
    const bool intel = executableArchitectures.contains(MachOArchitectureReader::cpuTypeX86_64);
    const bool arm = executableArchitectures.contains(MachOArchitectureReader::cpuTypeArm64);
    if (intel && arm)
        return AppArchitecture::universal;
    if (intel)
        return AppArchitecture::intel;
    if (arm)
        return AppArchitecture::appleSilicon;
    return AppArchitecture::unknown;
}

} // namespace tovrel
