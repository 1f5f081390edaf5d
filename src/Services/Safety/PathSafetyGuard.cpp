#include "Services/Safety/PathSafetyGuard.h"

#include "Models/DeveloperCacheLocation.h"
#include "Models/PathComponents.h"
#include "Platform/InstallerExtensions.h"
#include "Platform/PathForms.h"
#include "Platform/UserFileRoots.h"

#include <QDir>

#include <algorithm>
#include <type_traits>
#include <variant>

namespace tovrel {

namespace {

const QString applicationsFolder = QStringLiteral("/Applications");

// Exact, case-sensitive lists. Function-local statics are built once, safely under concurrent first use.

const QStringList &alwaysBlockedSystemPrefixes()
{
    static const QStringList prefixes{
        QStringLiteral("/System"),
        QStringLiteral("/usr"),
        QStringLiteral("/bin"),
        QStringLiteral("/sbin"),
        QStringLiteral("/etc"),
        QStringLiteral("/dev"),
        QStringLiteral("/Cores"),
        QStringLiteral("/Library"),
        QStringLiteral("/Network"),
        QStringLiteral("/opt"),
        QStringLiteral("/private/etc"),
        QStringLiteral("/private/var/db"),
        QStringLiteral("/private/var/root"),
        QStringLiteral("/private/var/vm"),
        QStringLiteral("/private/var/log"),
        QStringLiteral("/private/var/spool"),
        QStringLiteral("/private/var/run"),
        QStringLiteral("/var/db"),
        QStringLiteral("/var/root"),
        QStringLiteral("/var/vm"),
        QStringLiteral("/var/log"),
        QStringLiteral("/var/spool"),
        QStringLiteral("/var/run"),
        // The system folders a Linux machine has besides those above.
        QStringLiteral("/boot"),
        QStringLiteral("/proc"),
        QStringLiteral("/sys"),
        QStringLiteral("/run"),
        QStringLiteral("/lib"),
        QStringLiteral("/lib32"),
        QStringLiteral("/lib64"),
        QStringLiteral("/libx32"),
        QStringLiteral("/srv"),
        QStringLiteral("/snap"),
        QStringLiteral("/lost+found"),
    };
    return prefixes;
}

const QStringList &systemRuntimeRoots()
{
    static const QStringList roots{QStringLiteral("/private"), QStringLiteral("/var"),
                                   QStringLiteral("/tmp")};
    return roots;
}

const QStringList &protectedRootSubfolderNames()
{
    static const QStringList names{
        QStringLiteral("Desktop"), QStringLiteral("Documents"),    QStringLiteral("Downloads"),
        QStringLiteral("Movies"),  QStringLiteral("Music"),        QStringLiteral("Pictures"),
        QStringLiteral("Public"),  QStringLiteral("Applications"), QStringLiteral("Library"),
    };
    return names;
}

const QString libraryFolderName = QStringLiteral("Library");

const QStringList &protectedHomeRelativeSubpaths()
{
    static const QStringList subpaths{
        QStringLiteral(".Trash"),
        // Where moves to the Trash go on Linux.
        QStringLiteral(".local/share/Trash"),
        QStringLiteral(".ssh"),
        QStringLiteral(".gnupg"),
        QStringLiteral(".aws"),
        QStringLiteral(".kube"),
        libraryFolderName,
        QStringLiteral("Library/Keychains"),
        QStringLiteral("Library/Accounts"),
        QStringLiteral("Library/Mail"),
        QStringLiteral("Library/Messages"),
        QStringLiteral("Library/Safari"),
        QStringLiteral("Library/Cookies"),
        QStringLiteral("Library/IdentityServices"),
        QStringLiteral("Library/HomeKit"),
        QStringLiteral("Library/CloudStorage"),
        QStringLiteral("Library/Mobile Documents"),
        QStringLiteral("Library/Calendars"),
        QStringLiteral("Library/Contacts"),
        QStringLiteral("Library/Photos"),
        QStringLiteral("Library/Security"),
        QStringLiteral("Library/Application Support/com.apple.TCC"),
        QStringLiteral("Library/Application Support/Apple"),
        QStringLiteral("Library/Application Support/AddressBook"),
        QStringLiteral("Library/Application Support/Dock"),
        QStringLiteral("Library/Application Support/iCloud"),
    };
    return subpaths;
}

const QStringList &protectedMetadataFileNames()
{
    static const QStringList names{QStringLiteral(".DS_Store"), QStringLiteral(".localized"),
                                   QStringLiteral(".CFUserTextEncoding")};
    return names;
}

const QStringList &coreAppleBundleIdentifiers()
{
    static const QStringList identifiers{
        QStringLiteral("com.apple.safari"),
        QStringLiteral("com.apple.finder"),
        QStringLiteral("com.apple.mail"),
        QStringLiteral("com.apple.terminal"),
        QStringLiteral("com.apple.systempreferences"),
        QStringLiteral("com.apple.appstore"),
        QStringLiteral("com.apple.mobilesms"),
        QStringLiteral("com.apple.photos"),
        QStringLiteral("com.apple.notes"),
        QStringLiteral("com.apple.reminders"),
        QStringLiteral("com.apple.ical"),
        QStringLiteral("com.apple.addressbook"),
        QStringLiteral("com.apple.preview"),
        QStringLiteral("com.apple.music"),
        QStringLiteral("com.apple.tv"),
        QStringLiteral("com.apple.podcasts"),
        QStringLiteral("com.apple.facetime"),
        QStringLiteral("com.apple.maps"),
        QStringLiteral("com.apple.weather"),
        QStringLiteral("com.apple.stocks"),
        QStringLiteral("com.apple.home"),
        QStringLiteral("com.apple.books"),
        QStringLiteral("com.apple.freeform"),
        QStringLiteral("com.apple.news"),
        QStringLiteral("com.apple.shortcuts"),
        QStringLiteral("com.apple.activitymonitor"),
        QStringLiteral("com.apple.diskutility"),
        QStringLiteral("com.apple.console"),
        QStringLiteral("com.apple.keychainaccess"),
    };
    return identifiers;
}

const QString appleBundlePrefix = QStringLiteral("com.apple.");

const QStringList &protectedAppleBundlePrefixes()
{
    static const QStringList prefixes{appleBundlePrefix};
    return prefixes;
}

const QStringList &appleCacheNamePrefixes()
{
    static const QStringList prefixes{appleBundlePrefix, QStringLiteral("cloudkit"),
                                      QStringLiteral("familycircled"), QStringLiteral("geoservices")};
    return prefixes;
}

QString withoutOneTrailingSlash(const QString &root)
{
    return root.endsWith(QLatin1Char('/')) ? root.chopped(1) : root;
}

bool isStrictDescendant(const QString &path, const QString &root)
{
    const QString base = withoutOneTrailingSlash(root);
    return path != base && path.startsWith(base + QLatin1Char('/'));
}

bool isSelfOrDescendant(const QString &path, const QString &root)
{
    const QString base = withoutOneTrailingSlash(root);
    return path == base || path.startsWith(base + QLatin1Char('/'));
}

QString appended(const QString &folder, const QString &subpath)
{
    return folder == QLatin1String("/") ? folder + subpath : folder + QLatin1Char('/') + subpath;
}

// The system calls stop reading a path at its first NUL.
QString asTheSystemReadsIt(const QString &location)
{
    const qsizetype end = location.indexOf(QChar(u'\0'));
    return end < 0 ? location : location.left(end);
}

// A relative location is taken against the working folder, as the system takes it.
QString absolute(const QString &location)
{
    return QDir::isAbsolutePath(location) ? location : appended(QDir::currentPath(), location);
}

// The paths the system may be handed for a location: up to its first NUL, and, since a caller may clean
// the text before using it, its standardized text up to the first NUL ("x\0/../.." cleans to the parent).
QStringList readings(const QString &location)
{
    QStringList paths{asTheSystemReadsIt(location)};
    if (paths.constFirst().size() != location.size()) {
        const QString cleaned = asTheSystemReadsIt(PathForms::standardized(absolute(location)));
        if (cleaned != PathForms::standardized(absolute(paths.constFirst())))
            paths.append(cleaned);
    }
    return paths;
}

bool startsWithAny(const QString &text, const QStringList &prefixes)
{
    return std::any_of(prefixes.cbegin(), prefixes.cend(),
                       [&](const QString &prefix) { return text.startsWith(prefix); });
}

PathValidationResult blocked(const QString &sentence)
{
    return PathValidationResult::blocked(sentence);
}

} // namespace

// A location in its two forms: standardized (dot segments and extra slashes removed) and with every
// symbolic link followed. The links are followed both in the standardized path and in the path as
// written, since ".." after a link leads the system elsewhere than the text suggests; where the two
// differ, both are judged.
struct PathSafetyGuard::Forms
{
    QString standardized;
    QStringList resolved;

    static Forms of(const QString &location)
    {
        const QString given = absolute(location);
        Forms forms{PathForms::standardized(given), {}};
        forms.resolved.append(PathForms::resolved(forms.standardized));
        if (given != forms.standardized) {
            const QString physical = PathForms::resolved(given);
            if (physical != forms.resolved.constFirst())
                forms.resolved.append(physical);
        }
        return forms;
    }

    // The standardized form first, then the resolved ones.
    QStringList all() const { return QStringList{standardized} + resolved; }

    bool anyResolvedEquals(const QString &path) const { return resolved.contains(path); }
    // Whether this is the other location, or a folder holding it, in any pair of forms.
    bool holds(const Forms &other) const
    {
        const QStringList paths = all();
        const QStringList otherPaths = other.all();
        return std::any_of(otherPaths.cbegin(), otherPaths.cend(), [&](const QString &otherPath) {
            return std::any_of(paths.cbegin(), paths.cend(),
                               [&](const QString &path) { return isSelfOrDescendant(otherPath, path); });
        });
    }
    bool sharesResolvedForm(const Forms &other) const
    {
        return std::any_of(resolved.cbegin(), resolved.cend(),
                           [&](const QString &path) { return other.resolved.contains(path); });
    }

    // Inside the root in every form: the standardized path below the root's standardized form and
    // each resolved path below each of the root's resolved forms.
    template <typename Test> bool liesIn(const Forms &root, Test test) const
    {
        if (!test(standardized, root.standardized))
            return false;
        for (const QString &path : resolved) {
            for (const QString &rootPath : root.resolved) {
                if (!test(path, rootPath))
                    return false;
            }
        }
        return true;
    }
    bool isStrictlyInside(const Forms &root) const { return liesIn(root, isStrictDescendant); }
    bool isSelfOrInside(const Forms &root) const { return liesIn(root, isSelfOrDescendant); }

    // The last component of every form, standardized form first.
    QStringList lastComponents() const
    {
        QStringList names;
        for (const QString &path : all())
            names.append(lastPathComponent(path));
        return names;
    }
};

PathSafetyGuard::PathSafetyGuard() : PathSafetyGuard(QDir::homePath()) {}

PathSafetyGuard::PathSafetyGuard(const QString &homeDirectory,
                                 const std::optional<QStringList> &applicationsDirectories,
                                 const std::optional<QString> &selfBundleIdentifier)
    : m_homeDirectory(PathForms::standardized(absolute(homeDirectory))),
      m_selfBundleIdentifier(selfBundleIdentifier.value_or(builtInSelfBundleIdentifier()))
{
    for (const QString &folder : applicationsDirectories.value_or(defaultApplicationsDirectories()))
        m_applicationsDirectories.append(PathForms::standardized(absolute(folder)));
}

QStringList PathSafetyGuard::defaultApplicationsDirectories()
{
    return {applicationsFolder, appended(QDir::homePath(), QStringLiteral("Applications"))};
}

QString PathSafetyGuard::builtInSelfBundleIdentifier()
{
    return QStringLiteral("com.tovrel.app");
}

PathSafetyGuard::Forms PathSafetyGuard::homeForms() const
{
    return Forms::of(m_homeDirectory);
}

PathSafetyGuard::Forms PathSafetyGuard::homeRootForms(const QString &subpath) const
{
    return Forms::of(appended(m_homeDirectory, subpath));
}

// The runtime folders hold other programs' live files, but a home folder inside one of them (a
// temporary home) keeps its own contents removable.
bool PathSafetyGuard::refusesRuntimeRoot(const QString &root, const Forms &home)
{
    const QStringList homePaths = home.all();
    return std::none_of(homePaths.cbegin(), homePaths.cend(),
                        [&](const QString &homePath) { return isSelfOrDescendant(homePath, root); });
}

PathValidationResult
PathSafetyGuard::validateTrashOperation(const QString &location, const PathSafetyContext &context,
                                        const std::optional<QString> &bundleIdentifier) const
{
    for (const QString &given : readings(location)) {
        PathValidationResult verdict = judgeTrashOperation(given, context, bundleIdentifier);
        if (!verdict.isAllowed())
            return verdict;
    }
    return PathValidationResult::allowed();
}

PathValidationResult
PathSafetyGuard::judgeTrashOperation(const QString &given, const PathSafetyContext &context,
                                     const std::optional<QString> &bundleIdentifier) const
{
    if (given.isEmpty())
        return blocked(QStringLiteral("Root filesystem paths are strictly protected."));
    const Forms forms = Forms::of(given);
    const Forms home = homeForms();

    if (forms.standardized == QLatin1String("/") || forms.anyResolvedEquals(QStringLiteral("/")))
        return blocked(QStringLiteral("Root filesystem paths are strictly protected."));

    // The name as written counts even behind a trailing slash, and so does the name any form ends in.
    const QStringList names = QStringList{lastPathComponent(given)} + forms.lastComponents();
    for (const QString &name : names) {
        if (protectedMetadataFileNames().contains(name))
            return blocked(QStringLiteral("macOS folder metadata files are protected."));
    }

    for (const QString &path : forms.all()) {
        for (const QString &prefix : alwaysBlockedSystemPrefixes()) {
            if (isSelfOrDescendant(path, prefix))
                return blocked(QStringLiteral("System-critical path '") + prefix +
                               QStringLiteral("' is strictly protected."));
        }
        for (const QString &root : systemRuntimeRoots()) {
            if (refusesRuntimeRoot(root, home) && isSelfOrDescendant(path, root))
                return blocked(QStringLiteral("System runtime path '") + root +
                               QStringLiteral("' is strictly protected."));
        }
    }

    // A folder holding the home folder would take it along.
    if (forms.holds(home))
        return blocked(QStringLiteral("Your home folder cannot be moved to Trash."));

    for (const QString &name : protectedRootSubfolderNames()) {
        const Forms folder = homeRootForms(name);
        if (forms.standardized == folder.standardized || forms.sharesResolvedForm(folder))
            return blocked(QStringLiteral("Primary user folder '") + name +
                           QStringLiteral("' cannot be moved to Trash."));
    }

    for (const QString &subpath : protectedHomeRelativeSubpaths()) {
        const Forms folder = homeRootForms(subpath);
        const QStringList roots = folder.all();
        for (const QString &path : forms.all()) {
            if (roots.contains(path))
                return blocked(QStringLiteral("Protected user directory '~/") + subpath +
                               QStringLiteral("' cannot be moved to Trash."));
            if (subpath != libraryFolderName &&
                std::any_of(roots.cbegin(), roots.cend(),
                            [&](const QString &root) { return isStrictDescendant(path, root); }))
                return blocked(QStringLiteral("Sensitive directory '~/") + subpath +
                               QStringLiteral("' is protected."));
        }
    }

    return std::visit(
        [&](const auto &kind) -> PathValidationResult {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, AppUninstallerLeftoverContext>)
                return validateLeftover(forms, kind.category);
            else if constexpr (std::is_same_v<Kind, StaleFileContext>)
                return validateStaleFile(forms, kind.customAllowedRoots);
            else if constexpr (std::is_same_v<Kind, AppUninstallerBundleContext>)
                return validateAppBundle(forms, bundleIdentifier);
            else if constexpr (std::is_same_v<Kind, SystemDataCulpritContext>)
                return validateSystemDataCulprit(forms);
            else
                return validateUserLaunchAgent(forms);
        },
        context);
}

PathValidationResult PathSafetyGuard::validateAppBundle(const Forms &location,
                                                        const std::optional<QString> &bundleIdentifier) const
{
    if (lowerCasedExtension(location.standardized) != QLatin1String("app"))
        return blocked(QStringLiteral("Only .app bundles can be removed by the App Uninstaller."));

    const QString identifier = bundleIdentifier.value_or(QString()).toLower();
    if (!identifier.isEmpty()) {
        if (identifier == m_selfBundleIdentifier.toLower())
            return blocked(QStringLiteral("Tovrel cannot uninstall itself while running."));
        const QStringList paths = location.all();
        const bool isCoreAppleBundle = coreAppleBundleIdentifiers().contains(identifier) ||
                                       std::any_of(paths.cbegin(), paths.cend(), [](const QString &path) {
                                           return path.startsWith(QLatin1String("/System/"));
                                       });
        if (identifier.startsWith(appleBundlePrefix) && isCoreAppleBundle)
            return blocked(QStringLiteral("Apple built-in system application '") + identifier +
                           QStringLiteral("' is protected."));
    }

    for (const QString &folder : m_applicationsDirectories) {
        if (!location.isStrictlyInside(Forms::of(folder)))
            continue;
        const QStringList paths = location.all();
        const bool inUtilities = std::any_of(paths.cbegin(), paths.cend(), [](const QString &path) {
            return path.startsWith(QLatin1String("/Applications/Utilities/"));
        });
        if (inUtilities && identifier.startsWith(appleBundlePrefix))
            return blocked(QStringLiteral("macOS Utilities app is protected."));
        return PathValidationResult::allowed();
    }
    return blocked(QStringLiteral("App bundle must live inside /Applications or ~/Applications."));
}

PathValidationResult PathSafetyGuard::validateLeftover(const Forms &location, LeftoverCategory category) const
{
    const std::optional<QString> subpath = relativeLibrarySubpath(category);
    if (!subpath)
        return blocked(QStringLiteral("Invalid leftover category for file path."));

    if (location.isStrictlyInside(homeRootForms(*subpath))) {
        for (const QString &name : location.lastComponents()) {
            const QString lowered = name.toLower();
            if (startsWithAny(lowered, protectedAppleBundlePrefixes()) || lowered == QLatin1String("apple"))
                return blocked(QStringLiteral("Apple system preferences and data are strictly protected."));
        }
        return PathValidationResult::allowed();
    }
    return blocked(QStringLiteral("Leftover item must strictly reside inside ~/") + *subpath +
                   QLatin1Char('.'));
}

PathValidationResult PathSafetyGuard::validateStaleFile(const Forms &location,
                                                        const QStringList &customAllowedRoots) const
{
    const QStringList libraryRoots = homeRootForms(libraryFolderName).all();
    for (const QString &path : location.all()) {
        if (std::any_of(libraryRoots.cbegin(), libraryRoots.cend(),
                        [&](const QString &root) { return isSelfOrDescendant(path, root); }))
            return blocked(QStringLiteral("~/Library files are protected from stale-file cleanup."));
        if (isSelfOrDescendant(path, applicationsFolder))
            return blocked(QStringLiteral("/Applications is protected from stale-file cleanup."));
    }

    QList<Forms> allowedRoots;
    for (const QString &root : UserFileRoots::defaultRoots(m_homeDirectory))
        allowedRoots.append(Forms::of(root));
    for (const QString &root : customAllowedRoots) {
        if (canAddAsCustomScanRoot(root).isAllowed()) {
            for (const QString &reading : readings(root))
                allowedRoots.append(Forms::of(reading));
        }
    }

    for (const Forms &root : allowedRoots) {
        if (!location.isStrictlyInside(root))
            continue;
        const QStringList paths = location.all();
        if (std::any_of(paths.cbegin(), paths.cend(), [](const QString &path) {
                return path.toLower().contains(QLatin1String(".photoslibrary"));
            }))
            return blocked(QStringLiteral("Photos Library internal files are strictly protected."));
        return PathValidationResult::allowed();
    }
    return blocked(QStringLiteral("File is outside allowed user scan directories."));
}

PathValidationResult PathSafetyGuard::validateSystemDataCulprit(const Forms &location) const
{
    if (location.isStrictlyInside(homeRootForms(QStringLiteral("Library/Caches")))) {
        for (const QString &name : location.lastComponents()) {
            if (startsWithAny(name.toLower(), appleCacheNamePrefixes()))
                return blocked(QStringLiteral("Apple system cache '") + name +
                               QStringLiteral("' is protected."));
        }
        return PathValidationResult::allowed();
    }
    if (location.isSelfOrInside(homeRootForms(QStringLiteral("Library/Developer/Xcode/DerivedData"))))
        return PathValidationResult::allowed();
    for (const DeveloperCacheLocation &cache : developerCacheLocations()) {
        if (location.isSelfOrInside(homeRootForms(QLatin1String(cache.relativePath))))
            return PathValidationResult::allowed();
    }
    if (location.isSelfOrInside(
            homeRootForms(QStringLiteral("Library/Application Support/MobileSync/Backup"))))
        return PathValidationResult::allowed();
    if (InstallerExtensions::isInstallerOrArchive(location.standardized))
        return validateStaleFile(location, {});
    return blocked(QStringLiteral("Path is not an approved System Data cleanup location."));
}

PathValidationResult PathSafetyGuard::validateUserLaunchAgent(const Forms &location) const
{
    if (location.isStrictlyInside(homeRootForms(QStringLiteral("Library/LaunchAgents")))) {
        if (lowerCasedExtension(location.standardized) != QLatin1String("plist"))
            return blocked(QStringLiteral("Only .plist LaunchAgent entries are supported."));
        for (const QString &name : location.lastComponents()) {
            if (name.toLower().startsWith(appleBundlePrefix))
                return blocked(QStringLiteral("Apple LaunchAgents are protected."));
        }
        return PathValidationResult::allowed();
    }
    return blocked(QStringLiteral("Only user LaunchAgents inside ~/Library/LaunchAgents may be modified."));
}

PathValidationResult PathSafetyGuard::canAddAsCustomScanRoot(const QString &folder) const
{
    for (const QString &given : readings(folder)) {
        PathValidationResult verdict = judgeScanRoot(given);
        if (!verdict.isAllowed())
            return verdict;
    }
    return PathValidationResult::allowed();
}

PathValidationResult PathSafetyGuard::judgeScanRoot(const QString &given) const
{
    const Forms forms = Forms::of(given.isEmpty() ? QStringLiteral("/") : given);
    const Forms home = homeForms();

    if (forms.standardized == QLatin1String("/") || forms.anyResolvedEquals(QStringLiteral("/")))
        return blocked(QStringLiteral("Cannot scan the entire startup volume root."));

    const QStringList libraryRoots = homeRootForms(libraryFolderName).all();
    for (const QString &path : forms.all()) {
        for (const QString &prefix : alwaysBlockedSystemPrefixes() + QStringList{applicationsFolder}) {
            if (isSelfOrDescendant(path, prefix))
                return blocked(QStringLiteral("System path '") + prefix +
                               QStringLiteral("' cannot be added for file deletion."));
        }
        for (const QString &root : systemRuntimeRoots()) {
            if (refusesRuntimeRoot(root, home) && isSelfOrDescendant(path, root))
                return blocked(QStringLiteral("System path '") + root + QStringLiteral("' cannot be added."));
        }
        if (std::any_of(libraryRoots.cbegin(), libraryRoots.cend(),
                        [&](const QString &root) { return isSelfOrDescendant(path, root); }))
            return blocked(QStringLiteral(
                "~/Library is managed separately under System Data and cannot be scanned as user files."));
    }

    // Scanning the home folder, or a folder holding it, would offer the whole home for removal.
    if (forms.holds(home))
        return blocked(
            QStringLiteral("Please select a specific subfolder rather than your entire Home directory."));
    return PathValidationResult::allowed();
}

} // namespace tovrel
