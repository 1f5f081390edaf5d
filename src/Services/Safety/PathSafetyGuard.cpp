#include "Services/Safety/PathSafetyGuard.h"

#include "Models/DeveloperCacheLocation.h"
#include "Models/PathComponents.h"
#include "Platform/FileWalker.h"
#include "Platform/FreedesktopTrash.h"
#include "Platform/InstallerExtensions.h"
#include "Platform/MountedVolumes.h"
#include "Platform/PathForms.h"
#include "Platform/UserFileRoots.h"

#include <QDir>

#include <algorithm>
#include <memory>
#include <mutex>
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

// The administrator's home folder: as protected as the system's, unless it is the home judged for.
const QString administratorHome = QStringLiteral("/root");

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
const QString linuxTrashSubpath = QStringLiteral(".local/share/Trash");

const QStringList &protectedHomeRelativeSubpaths()
{
    static const QStringList subpaths{
        QStringLiteral(".Trash"),
        // Where moves to the Trash go on Linux.
        linuxTrashSubpath,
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

QStringView withoutOneTrailingSlash(QStringView root)
{
    return root.endsWith(QLatin1Char('/')) ? root.chopped(1) : root;
}

bool isStrictDescendant(QStringView path, QStringView root)
{
    const QStringView base = withoutOneTrailingSlash(root);
    return path.size() > base.size() && path.startsWith(base) && path[base.size()] == QLatin1Char('/');
}

bool isSelfOrDescendant(QStringView path, QStringView root)
{
    return path == withoutOneTrailingSlash(root) || isStrictDescendant(path, root);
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

// Whether the lower-cased path names a photo library folder. Only ASCII letters lower-case into the
// name, so a path without it in any mix of ASCII cases is passed over before anything is lower-cased.
bool isInPhotoLibrary(const QString &path)
{
    const QLatin1String library(".photoslibrary");
    const auto asciiLower = [](QChar c) {
        return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + 32) : c;
    };
    const auto mayName = std::search(path.cbegin(), path.cend(), library.begin(), library.end(),
                                     [&](QChar c, char l) { return asciiLower(c) == QLatin1Char(l); });
    return mayName != path.cend() && path.toLower().contains(library);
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

PathValidationResult protectedFolderItself(const QString &label)
{
    return blocked(QStringLiteral("Protected user directory '") + label +
                   QStringLiteral("' cannot be moved to Trash."));
}

PathValidationResult insideProtectedFolder(const QString &label)
{
    return blocked(QStringLiteral("Sensitive directory '") + label + QStringLiteral("' is protected."));
}

// The trash folders at the top of a volume: ".Trash" (shared, one folder per user inside) and ".Trash-UID".
bool isVolumeTrashName(QStringView name)
{
    if (name == QLatin1String(".Trash"))
        return true;
    const QLatin1String prefix(".Trash-");
    if (!name.startsWith(prefix) || name.size() == prefix.size())
        return false;
    return std::all_of(name.begin() + prefix.size(), name.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// The name of the entry of `top` that `path` lies in (or is), empty when it is not below `top`.
QStringView firstComponentBelow(QStringView path, const QString &top)
{
    if (!isStrictDescendant(path, top))
        return {};
    const QStringView rest = path.sliced(withoutOneTrailingSlash(top).size() + 1);
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    return slash < 0 ? rest : rest.first(slash);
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
    QStringList paths; // the standardized form first, then the resolved ones that differ from it

    static Forms of(const QString &location)
    {
        const QString given = absolute(location);
        Forms forms{PathForms::standardized(given), {}, {}};
        forms.resolved.append(PathForms::resolved(forms.standardized));
        if (given != forms.standardized) {
            const QString physical = PathForms::resolved(given);
            if (physical != forms.resolved.constFirst())
                forms.resolved.append(physical);
        }
        // A path without links is its own resolved form: each text is tested once.
        forms.paths = QStringList{forms.standardized};
        for (const QString &path : std::as_const(forms.resolved)) {
            if (!forms.paths.contains(path))
                forms.paths.append(path);
        }
        return forms;
    }

    const QStringList &all() const { return paths; }

    bool anyResolvedEquals(const QString &path) const { return resolved.contains(path); }
    // Whether, in some pair of forms, one of the two locations is the other or lies below it: what every
    // equality and descendant test of the two needs, so a location apart from a folder is passed over at
    // once.
    bool isOnALineWith(const Forms &other) const
    {
        return std::any_of(paths.cbegin(), paths.cend(), [&](const QString &path) {
            return std::any_of(other.paths.cbegin(), other.paths.cend(), [&](const QString &otherPath) {
                return isSelfOrDescendant(path, otherPath) || isStrictDescendant(otherPath, path);
            });
        });
    }
    // Whether this is the other location, or a folder holding it, in any pair of forms.
    bool holds(const Forms &other) const
    {
        return std::any_of(other.paths.cbegin(), other.paths.cend(), [&](const QString &otherPath) {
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
        for (const QString &path : paths)
            names.append(lastPathComponent(path));
        return names;
    }
};

// A folder whose sentences name it by its label: "~/" and its place in the home folder, or its full path.
struct PathSafetyGuard::ProtectedFolder
{
    QString label;
    Forms forms;
    bool protectsContents = true;
    bool isTrash = false;
};

struct PathSafetyGuard::Roots
{
    Forms home;
    QList<std::pair<QString, Forms>> primaryFolders; // by name
    QList<ProtectedFolder> protectedFolders;
    Forms library;
    QList<Forms> defaultStaleRoots;
    Forms caches;
    Forms derivedData;
    QList<Forms> developerCaches;
    Forms deviceBackups;
    Forms launchAgents;
    QList<std::pair<LeftoverCategory, Forms>> leftoverRoots;
    QList<Forms> applicationsDirectories;
    bool refusesAdministratorHome = true;
    QStringList refusedRuntimeRoots;
    QStringList volumeTops;

    const Forms &leftoverRoot(LeftoverCategory category) const
    {
        return std::find_if(leftoverRoots.cbegin(), leftoverRoots.cend(),
                            [category](const auto &root) { return root.first == category; })
            ->second;
    }
};

struct PathSafetyGuard::SharedRoots
{
    std::once_flag resolving;
    std::unique_ptr<const Roots> roots;
};

PathSafetyGuard::PathSafetyGuard() : PathSafetyGuard(QDir::homePath()) {}

PathSafetyGuard::PathSafetyGuard(const QString &homeDirectory,
                                 const std::optional<QStringList> &applicationsDirectories,
                                 const std::optional<QString> &selfBundleIdentifier,
                                 const std::optional<QStringList> &volumeTops)
    : m_homeDirectory(PathForms::standardized(absolute(homeDirectory))),
      m_selfBundleIdentifier(selfBundleIdentifier.value_or(builtInSelfBundleIdentifier())),
      m_volumeTops(volumeTops), m_environmentTrash(FreedesktopTrash::defaultHomeTrashPath()),
      m_roots(std::make_shared<SharedRoots>())
{
    for (const QString &folder : applicationsDirectories.value_or(defaultApplicationsDirectories()))
        m_applicationsDirectories.append(PathForms::standardized(absolute(folder)));
}

PathSafetyGuard PathSafetyGuard::renewed() const
{
    PathSafetyGuard guard(*this);
    guard.m_roots = std::make_shared<SharedRoots>();
    return guard;
}

QStringList PathSafetyGuard::defaultApplicationsDirectories()
{
    return {applicationsFolder, appended(QDir::homePath(), QStringLiteral("Applications"))};
}

QString PathSafetyGuard::builtInSelfBundleIdentifier()
{
    return QStringLiteral("com.tovrel.app");
}

const PathSafetyGuard::Roots &PathSafetyGuard::roots() const
{
    std::call_once(m_roots->resolving, [this] { m_roots->roots = std::make_unique<Roots>(resolveRoots()); });
    return *m_roots->roots;
}

PathSafetyGuard::Roots PathSafetyGuard::resolveRoots() const
{
    const auto inHome = [this](const QString &subpath) {
        return Forms::of(appended(m_homeDirectory, subpath));
    };
    Roots roots;
    roots.home = Forms::of(m_homeDirectory);
    for (const QString &name : protectedRootSubfolderNames())
        roots.primaryFolders.append({name, inHome(name)});

    for (const QString &subpath : protectedHomeRelativeSubpaths()) {
        const bool isTrash = subpath == linuxTrashSubpath || subpath == QLatin1String(".Trash");
        roots.protectedFolders.append(
            {QStringLiteral("~/") + subpath, inHome(subpath), subpath != libraryFolderName, isTrash});
        // Moves go to the Trash the environment names, which may lie elsewhere than the usual place.
        if (subpath != linuxTrashSubpath || m_environmentTrash.isEmpty())
            continue;
        const QString trash = PathForms::standardized(m_environmentTrash);
        if (trash == appended(m_homeDirectory, linuxTrashSubpath))
            continue;
        const QString label =
            isStrictDescendant(trash, m_homeDirectory)
                ? QLatin1Char('~') + trash.sliced(withoutOneTrailingSlash(m_homeDirectory).size())
                : trash;
        roots.protectedFolders.append({label, Forms::of(trash), true, true});
    }

    roots.library = inHome(libraryFolderName);
    for (const QString &root : UserFileRoots::defaultRoots(m_homeDirectory))
        roots.defaultStaleRoots.append(Forms::of(root));
    roots.caches = inHome(QStringLiteral("Library/Caches"));
    roots.derivedData = inHome(QStringLiteral("Library/Developer/Xcode/DerivedData"));
    for (const DeveloperCacheLocation &cache : developerCacheLocations())
        roots.developerCaches.append(inHome(QLatin1String(cache.relativePath)));
    roots.deviceBackups = inHome(QStringLiteral("Library/Application Support/MobileSync/Backup"));
    roots.launchAgents = inHome(QStringLiteral("Library/LaunchAgents"));
    for (const LeftoverCategory category : libraryCategories())
        roots.leftoverRoots.append({category, inHome(relativeLibrarySubpath(category).value_or(QString()))});
    for (const QString &folder : m_applicationsDirectories)
        roots.applicationsDirectories.append(Forms::of(folder));

    // The administrator's and the runtime folders hold other programs' live files, but a home folder
    // inside one of them (the administrator's own, a temporary home) keeps its own contents removable.
    const auto holdsHome = [&roots](const QString &folder) {
        return std::any_of(roots.home.paths.cbegin(), roots.home.paths.cend(),
                           [&](const QString &homePath) { return isSelfOrDescendant(homePath, folder); });
    };
    roots.refusesAdministratorHome = !holdsHome(administratorHome);
    for (const QString &root : systemRuntimeRoots()) {
        if (!holdsHome(root))
            roots.refusedRuntimeRoots.append(root);
    }
    roots.volumeTops = m_volumeTops.value_or(MountedVolumes::topFolders());
    return roots;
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
    const Roots &roots = this->roots();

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
        if (roots.refusesAdministratorHome && isSelfOrDescendant(path, administratorHome))
            return blocked(QStringLiteral("System-critical path '") + administratorHome +
                           QStringLiteral("' is strictly protected."));
        for (const QString &root : roots.refusedRuntimeRoots) {
            if (isSelfOrDescendant(path, root))
                return blocked(QStringLiteral("System runtime path '") + root +
                               QStringLiteral("' is strictly protected."));
        }
    }

    // A folder holding a protected one would take it along: it is refused as that folder is.
    if (forms.holds(roots.home))
        return blocked(QStringLiteral("Your home folder cannot be moved to Trash."));

    for (const auto &[name, folder] : roots.primaryFolders) {
        if (!forms.isOnALineWith(folder))
            continue;
        if (forms.standardized == folder.standardized || forms.sharesResolvedForm(folder) ||
            forms.holds(folder))
            return blocked(QStringLiteral("Primary user folder '") + name +
                           QStringLiteral("' cannot be moved to Trash."));
    }

    for (const ProtectedFolder &folder : roots.protectedFolders) {
        if (!forms.isOnALineWith(folder.forms))
            continue;
        if (const std::optional<PathValidationResult> verdict = judgeAgainst(forms, folder))
            return *verdict;
        if (forms.holds(folder.forms))
            return protectedFolderItself(folder.label);
    }

    if (const std::optional<PathValidationResult> verdict = judgeVolumeTrash(forms, roots.volumeTops))
        return *verdict;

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

    for (const Forms &folder : roots().applicationsDirectories) {
        if (!location.isStrictlyInside(folder))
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

    if (location.isStrictlyInside(roots().leftoverRoot(category))) {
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
    const Roots &roots = this->roots();
    const QStringList &libraryRoots = roots.library.all();
    for (const QString &path : location.all()) {
        if (std::any_of(libraryRoots.cbegin(), libraryRoots.cend(),
                        [&](const QString &root) { return isSelfOrDescendant(path, root); }))
            return blocked(QStringLiteral("~/Library files are protected from stale-file cleanup."));
        if (isSelfOrDescendant(path, applicationsFolder))
            return blocked(QStringLiteral("/Applications is protected from stale-file cleanup."));
    }

    // Shares the default roots' list until an added folder counts.
    QList<Forms> allowedRoots = roots.defaultStaleRoots;
    for (const QString &root : customAllowedRoots) {
        if (canAddAsCustomScanRoot(root).isAllowed()) {
            for (const QString &reading : readings(root))
                allowedRoots.append(Forms::of(reading));
        }
    }

    for (const Forms &root : std::as_const(allowedRoots)) {
        if (!location.isStrictlyInside(root))
            continue;
        const QStringList &paths = location.all();
        if (std::any_of(paths.cbegin(), paths.cend(), isInPhotoLibrary))
            return blocked(QStringLiteral("Photos Library internal files are strictly protected."));
        return PathValidationResult::allowed();
    }
    return blocked(QStringLiteral("File is outside allowed user scan directories."));
}

PathValidationResult PathSafetyGuard::validateSystemDataCulprit(const Forms &location) const
{
    const Roots &roots = this->roots();
    if (location.isStrictlyInside(roots.caches)) {
        for (const QString &name : location.lastComponents()) {
            if (startsWithAny(name.toLower(), appleCacheNamePrefixes()))
                return blocked(QStringLiteral("Apple system cache '") + name +
                               QStringLiteral("' is protected."));
        }
        return PathValidationResult::allowed();
    }
    if (location.isSelfOrInside(roots.derivedData))
        return PathValidationResult::allowed();
    for (const Forms &cache : roots.developerCaches) {
        if (location.isSelfOrInside(cache))
            return PathValidationResult::allowed();
    }
    if (location.isSelfOrInside(roots.deviceBackups))
        return PathValidationResult::allowed();
    if (InstallerExtensions::isInstallerOrArchive(location.standardized))
        return validateStaleFile(location, {});
    return blocked(QStringLiteral("Path is not an approved System Data cleanup location."));
}

PathValidationResult PathSafetyGuard::validateUserLaunchAgent(const Forms &location) const
{
    if (location.isStrictlyInside(roots().launchAgents)) {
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
    const Roots &roots = this->roots();

    if (forms.standardized == QLatin1String("/") || forms.anyResolvedEquals(QStringLiteral("/")))
        return blocked(QStringLiteral("Cannot scan the entire startup volume root."));

    const QStringList &libraryRoots = roots.library.all();
    for (const QString &path : forms.all()) {
        for (const QString &prefix : alwaysBlockedSystemPrefixes() + QStringList{applicationsFolder}) {
            if (isSelfOrDescendant(path, prefix))
                return blocked(QStringLiteral("System path '") + prefix +
                               QStringLiteral("' cannot be added for file deletion."));
        }
        if (roots.refusesAdministratorHome && isSelfOrDescendant(path, administratorHome))
            return blocked(QStringLiteral("System path '") + administratorHome +
                           QStringLiteral("' cannot be added for file deletion."));
        for (const QString &root : roots.refusedRuntimeRoots) {
            if (isSelfOrDescendant(path, root))
                return blocked(QStringLiteral("System path '") + root + QStringLiteral("' cannot be added."));
        }
        if (std::any_of(libraryRoots.cbegin(), libraryRoots.cend(),
                        [&](const QString &root) { return isSelfOrDescendant(path, root); }))
            return blocked(QStringLiteral(
                "~/Library is managed separately under System Data and cannot be scanned as user files."));
    }

    // Everything in the Trash is refused for removal, so a scan of it would offer nothing.
    for (const ProtectedFolder &folder : roots.protectedFolders) {
        if (!folder.isTrash)
            continue;
        if (const std::optional<PathValidationResult> verdict = judgeAgainst(forms, folder))
            return *verdict;
    }
    if (const std::optional<PathValidationResult> verdict = judgeVolumeTrashFolders(forms, roots.volumeTops))
        return *verdict;

    // Scanning the home folder, or a folder holding it, would offer the whole home for removal.
    if (forms.holds(roots.home))
        return blocked(
            QStringLiteral("Please select a specific subfolder rather than your entire Home directory."));
    return PathValidationResult::allowed();
}

// The folder itself, or an item inside it when its contents are protected.
std::optional<PathValidationResult> PathSafetyGuard::judgeAgainst(const Forms &location,
                                                                  const ProtectedFolder &folder)
{
    const QStringList &folderPaths = folder.forms.all();
    for (const QString &path : location.all()) {
        if (folderPaths.contains(path))
            return protectedFolderItself(folder.label);
        if (folder.protectsContents &&
            std::any_of(folderPaths.cbegin(), folderPaths.cend(),
                        [&](const QString &root) { return isStrictDescendant(path, root); }))
            return insideProtectedFolder(folder.label);
    }
    return std::nullopt;
}

// The trash folders at the tops of the volumes, and a folder holding the top of a volume that has one.
std::optional<PathValidationResult> PathSafetyGuard::judgeVolumeTrash(const Forms &location,
                                                                      const QStringList &volumeTops)
{
    if (std::optional<PathValidationResult> verdict = judgeVolumeTrashFolders(location, volumeTops))
        return verdict;
    for (const QString &top : volumeTops) {
        if (!std::any_of(location.all().cbegin(), location.all().cend(),
                         [&](const QString &path) { return isSelfOrDescendant(top, path); }))
            continue;
        QStringList trashNames = FileWalker::names(top).value_or(QStringList());
        trashNames.removeIf([](const QString &name) { return !isVolumeTrashName(name); });
        if (!trashNames.isEmpty()) {
            trashNames.sort();
            return protectedFolderItself(appended(top, trashNames.constFirst()));
        }
    }
    return std::nullopt;
}

// The trash folders at the tops of the volumes, and what lies inside them.
std::optional<PathValidationResult> PathSafetyGuard::judgeVolumeTrashFolders(const Forms &location,
                                                                             const QStringList &volumeTops)
{
    for (const QString &path : location.all()) {
        if (!path.contains(QLatin1String("/.Trash")))
            continue;
        for (const QString &top : volumeTops) {
            const QStringView name = firstComponentBelow(path, top);
            if (!isVolumeTrashName(name))
                continue;
            const QString folder = appended(top, name.toString());
            return path == folder ? protectedFolderItself(folder) : insideProtectedFolder(folder);
        }
    }
    return std::nullopt;
}

} // namespace tovrel
