#include "Services/Files/SystemDataBreakdownService.h"

#include "Models/DeveloperCacheLocation.h"
#include "Models/PathComponents.h"
#include "Platform/FileWalker.h"
#include "Platform/InstallerExtensions.h"
#include "Platform/PathForms.h"
#include "Platform/PropertyListReader.h"
#include "Services/Files/DirectorySizeCalculator.h"
#include "Services/Files/FilesListedOnce.h"
#include "Services/Files/SpotlightMetadataService.h"
#include "Services/Files/StaleFileDateEvaluator.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tovrel {

namespace {

constexpr qint64 installerStaleDays = 90;

// Caches the developer-cache step reports under their own labels ("homebrew", "pip", "yarn").
bool isDeveloperCacheName(const QString &loweredName)
{
    const QLatin1String caches("Library/Caches/");
    for (const DeveloperCacheLocation &location : developerCacheLocations()) {
        const QLatin1String path(location.relativePath);
        if (path.startsWith(caches) && QString(path.sliced(caches.size())).toLower() == loweredName)
            return true;
    }
    return false;
}

std::optional<QDateTime> modificationDateOf(const QString &path)
{
    const std::optional<FileEntry> entry = FileWalker::entryAt(path);
    return entry ? std::optional<QDateTime>(entry->modificationDate()) : std::nullopt;
}

bool exists(const QString &path)
{
    return FileWalker::entryAt(path, true).has_value();
}

} // namespace

class SystemDataBreakdownService::Scan
{
public:
    Scan(const SystemDataBreakdownService &service, std::stop_token stop)
        : m_service(service), m_guard(service.m_safetyGuard.renewed()), m_stop(stop)
    {}

    // The installers are those `reader` kept in the walk of the user folders.
    QList<SystemDataItem> run(qint64 minInstallerBytes, qint64 minCacheFolderBytes,
                              const UserFolderWalk::Found &walk, int reader)
    {
        // Once stopped, every step ends at its first check, so the later steps add nothing.
        userCaches(minCacheFolderBytes);
        oldInstallers(minInstallerBytes, walk, reader);
        derivedData();
        developerCaches(minCacheFolderBytes);
        deviceBackups();
        std::stable_sort(
            m_items.begin(), m_items.end(),
            [](const SystemDataItem &a, const SystemDataItem &b) { return a.sizeBytes > b.sizeBytes; });
        return m_items;
    }

private:
    QString homePath(const QString &relative) const
    {
        return m_service.m_homeDirectory + QLatin1Char('/') + relative;
    }

    bool stopped() const { return m_stop.stop_requested(); }

    bool allowed(const QString &path) const
    {
        return m_guard.validateTrashOperation(path, SystemDataCulpritContext{}).isAllowed();
    }

    qint64 sizeOf(const QString &path) const { return DirectorySizeCalculator::allocatedSize(path, m_stop); }

    void append(SystemDataCategory category, const QString &path, const QString &name, qint64 size,
                const std::optional<QDateTime> &modified)
    {
        m_items.append(SystemDataItem(category, path, name, size, modified, false));
    }

    // The visible entries directly inside a folder; none when it cannot be listed.
    std::vector<QString> listing(const QString &folder) const
    {
        FileWalkOptions options;
        options.includeHidden = false;
        options.followRootSymlink = true;
        std::vector<QString> paths;
        FileWalker(std::move(options)).walk(folder, [&paths](const FileEntry &entry) {
            if (entry.depth == 0)
                return entry.kind == FileKind::directory ? WalkAction::proceed : WalkAction::skipChildren;
            paths.push_back(entry.path());
            return WalkAction::skipChildren;
        });
        return paths;
    }

    void userCaches(qint64 minCacheFolderBytes)
    {
        for (const QString &path : listing(homePath(QStringLiteral("Library/Caches")))) {
            if (stopped())
                return;
            const QString name = lastPathComponent(path);
            if (isDeveloperCacheName(name.toLower()))
                continue;
            if (!allowed(path))
                continue;
            const qint64 size = sizeOf(path);
            if (size >= minCacheFolderBytes)
                append(SystemDataCategory::userCaches, path, name, size, modificationDateOf(path));
        }
    }

    // Each installer or archive the walk of the user folders kept, in walk order, is judged and dated.
    void oldInstallers(qint64 minInstallerBytes, const UserFolderWalk::Found &walk, int reader)
    {
        const QString downloadsPrefix =
            PathForms::standardized(homePath(QStringLiteral("Downloads"))) + QLatin1Char('/');
        FilesListedOnce listed;
        for (const WalkedFile &installer : walk.files) {
            if (stopped())
                return;
            if (!walk.isKeptBy(installer, reader))
                continue;
            const QString path = walk.pathOf(installer);
            if (!allowed(path))
                continue;
            // Archives count as old installers only in Downloads; disk images and packages everywhere.
            if (lowerCasedExtension(path) == QLatin1String("zip") &&
                !PathForms::standardized(path).startsWith(downloadsPrefix))
                continue;
            if (!listed.isFirst(installer.device, installer.inode))
                continue;
            const auto date = [](qint64 nanoseconds) { return FileEntry::dateFromNanoseconds(nanoseconds); };
            const std::optional<QDateTime> lastUsed =
                SpotlightMetadataService::lastUsedDate(path, *m_service.m_spotlight);
            const StaleFileEvaluation evaluation = StaleFileDateEvaluator::evaluate(
                installer.size, minInstallerBytes, lastUsed, date(installer.accessTimeNs),
                date(installer.modificationTimeNs),
                installer.birthTimeNs ? std::optional(date(*installer.birthTimeNs)) : std::nullopt,
                installerStaleDays, m_service.m_now());
            if (!evaluation.isStale)
                continue;
            append(SystemDataCategory::oldInstallers, path,
                   QString::fromUtf8(installer.name.data(), qsizetype(installer.name.size())), installer.size,
                   date(installer.modificationTimeNs));
            m_items.back().identity = installer.identity();
        }
    }

    // Each entry of `folder` that the guard allows and that takes space, named by `nameOf`.
    template <typename NameOf>
    void appendEntriesTakingSpace(SystemDataCategory category, const QString &folder, NameOf nameOf)
    {
        for (const QString &path : listing(folder)) {
            if (stopped())
                return;
            if (!allowed(path))
                continue;
            const qint64 size = sizeOf(path);
            if (size > 0)
                append(category, path, nameOf(path), size, modificationDateOf(path));
        }
    }

    void derivedData()
    {
        appendEntriesTakingSpace(SystemDataCategory::xcodeDerivedData,
                                 homePath(QStringLiteral("Library/Developer/Xcode/DerivedData")),
                                 [](const QString &path) { return lastPathComponent(path); });
    }

    void developerCaches(qint64 minCacheFolderBytes)
    {
        for (const DeveloperCacheLocation &location : developerCacheLocations()) {
            if (stopped())
                return;
            const QString path = homePath(QLatin1String(location.relativePath));
            if (!exists(path) || !allowed(path))
                continue;
            const qint64 size = sizeOf(path);
            if (size >= minCacheFolderBytes)
                append(SystemDataCategory::developerCaches, path, QLatin1String(location.label), size,
                       modificationDateOf(path));
        }
    }

    void deviceBackups()
    {
        appendEntriesTakingSpace(
            SystemDataCategory::iosBackups,
            homePath(QStringLiteral("Library/Application Support/MobileSync/Backup")),
            [](const QString &path) { return readBackupDeviceName(path).value_or(lastPathComponent(path)); });
    }

    const SystemDataBreakdownService &m_service;
    const PathSafetyGuard m_guard;
    std::stop_token m_stop;
    QList<SystemDataItem> m_items;
};

SystemDataBreakdownService::SystemDataBreakdownService(const QString &homeDirectory,
                                                       std::optional<PathSafetyGuard> safetyGuard,
                                                       const SpotlightMetadataStore &spotlight, Clock now)
    : m_homeDirectory(PathForms::standardized(homeDirectory)),
      m_safetyGuard(safetyGuard ? std::move(*safetyGuard) : PathSafetyGuard(m_homeDirectory)),
      m_spotlight(&spotlight), m_now(std::move(now))
{}

QList<SystemDataItem> SystemDataBreakdownService::scanSystemDataCulprits(const QStringList &customRoots,
                                                                         qint64 minInstallerBytes,
                                                                         qint64 minCacheFolderBytes,
                                                                         std::stop_token stop) const
{
    const UserFolderWalk::Found walk =
        UserFolderWalk::walk(m_homeDirectory, customRoots, {installerReader(minInstallerBytes)}, stop);
    return systemDataCulpritsFound(walk, 0, minInstallerBytes, minCacheFolderBytes, std::move(stop));
}

UserFolderWalk::Reader SystemDataBreakdownService::installerReader(qint64 minInstallerBytes)
{
    // The name is tested before anything else is looked at.
    return [minInstallerBytes](const FileEntry &file) {
        return InstallerExtensions::isInstallerOrArchiveName(file.nativeName()) &&
               DirectorySizeCalculator::fileSize(file) >= minInstallerBytes;
    };
}

QList<SystemDataItem> SystemDataBreakdownService::systemDataCulpritsFound(const UserFolderWalk::Found &walk,
                                                                          int reader,
                                                                          qint64 minInstallerBytes,
                                                                          qint64 minCacheFolderBytes,
                                                                          std::stop_token stop) const
{
    return Scan(*this, std::move(stop)).run(minInstallerBytes, minCacheFolderBytes, walk, reader);
}

std::optional<QString> SystemDataBreakdownService::readBackupDeviceName(const QString &backupFolder)
{
    const std::optional<QVariantMap> description =
        PropertyListReader::readDictionary(backupFolder + QStringLiteral("/Info.plist"));
    if (!description)
        return std::nullopt;
    const auto text = [&description](const QString &key) {
        return PropertyListReader::textValue(*description, key);
    };
    const std::optional<QString> deviceName = text(QStringLiteral("Device Name"));
    if (!deviceName || deviceName->isEmpty())
        return std::nullopt;
    std::optional<QString> product = text(QStringLiteral("Product Name"));
    if (!product)
        product = text(QStringLiteral("Product Type"));
    if (product && !product->isEmpty())
        return *deviceName + QStringLiteral(" (") + *product + QLatin1Char(')');
    return deviceName;
}

} // namespace tovrel
