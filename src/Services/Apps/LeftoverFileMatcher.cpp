#include "Services/Apps/LeftoverFileMatcher.h"

#include "Platform/NameCollator.h"
#include "Platform/PathForms.h"
#include "Platform/VisibleCharacterCount.h"
#include "Services/Files/DirectorySizeCalculator.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace tovrel {

namespace {

// Words never specific enough to tie a library entry to one application. Deliberately longer than the
// usage evidence's generic names: removing the wrong folder costs more than missing a trace of use.
const QSet<QString> &genericStopWords()
{
    static const QSet<QString> words{
        QStringLiteral("app"),     QStringLiteral("apps"),      QStringLiteral("mac"),
        QStringLiteral("macos"),   QStringLiteral("helper"),    QStringLiteral("agent"),
        QStringLiteral("service"), QStringLiteral("daemon"),    QStringLiteral("launcher"),
        QStringLiteral("updater"), QStringLiteral("data"),      QStringLiteral("cache"),
        QStringLiteral("caches"),  QStringLiteral("logs"),      QStringLiteral("log"),
        QStringLiteral("files"),   QStringLiteral("file"),      QStringLiteral("user"),
        QStringLiteral("users"),   QStringLiteral("system"),    QStringLiteral("apple"),
        QStringLiteral("google"),  QStringLiteral("microsoft"), QStringLiteral("adobe"),
        QStringLiteral("shared"),  QStringLiteral("common"),    QStringLiteral("default"),
        QStringLiteral("temp"),    QStringLiteral("tmp"),       QStringLiteral("test"),
        QStringLiteral("notes"),   QStringLiteral("mail"),      QStringLiteral("home"),
        QStringLiteral("music"),   QStringLiteral("photos"),    QStringLiteral("videos"),
        QStringLiteral("cloud"),
    };
    return words;
}

// Application Support folders of the system itself, whatever application asks.
const QSet<QString> &protectedSupportFolders()
{
    static const QSet<QString> names{
        QStringLiteral("mobilesync"),    QStringLiteral("crashreporter"),
        QStringLiteral("clouddocs"),     QStringLiteral("fileprovider"),
        QStringLiteral("addressbook"),   QStringLiteral("dock"),
        QStringLiteral("icloud"),        QStringLiteral("apple"),
        QStringLiteral("com.apple.tcc"), QStringLiteral("knowledge"),
        QStringLiteral("callhistorydb"), QStringLiteral("callhistorytransactions"),
    };
    return names;
}

const QLatin1String applePrefix("com.apple.");
const QLatin1String plistSuffix(".plist");

} // namespace

LeftoverFileMatcher::LeftoverFileMatcher(const QString &homeDirectory,
                                         const std::optional<PathSafetyGuard> &safetyGuard)
    : m_homeDirectory(PathForms::standardized(homeDirectory)),
      m_safetyGuard(safetyGuard ? *safetyGuard : PathSafetyGuard(m_homeDirectory))
{}

LeftoverFileMatcher::Library LeftoverFileMatcher::readLibrary() const
{
    Library library{.guard = m_safetyGuard.renewed(), .folders = {}, .byHost = {}};
    for (const LeftoverCategory category : libraryCategories()) {
        const QString folder =
            m_homeDirectory + QLatin1Char('/') + relativeLibrarySubpath(category).value_or(QString());
        library.folders.append({category, FolderNameIndex(folder)});
        // Per-machine preferences live one level down.
        if (category == LeftoverCategory::preferences && library.folders.last().second.isListed())
            library.byHost = FolderNameIndex(folder + QStringLiteral("/ByHost"));
    }
    return library;
}

QList<LeftoverItem> LeftoverFileMatcher::findLeftovers(const InstalledAppItem &app,
                                                       std::stop_token stop) const
{
    if (app.isProtectedSystemApp || app.bundleIdentifier.isEmpty())
        return {};
    return findLeftovers(app, readLibrary(), stop);
}

QHash<QString, QList<LeftoverItem>>
LeftoverFileMatcher::findLeftoversOfEach(const QList<InstalledAppItem> &apps, std::stop_token stop) const
{
    const Library library = readLibrary();
    QHash<QString, QList<LeftoverItem>> found;
    for (const InstalledAppItem &app : apps) {
        found.insert(app.id,
                     stop.stop_requested() ? QList<LeftoverItem>() : findLeftovers(app, library, stop));
    }
    return found;
}

QList<LeftoverItem> LeftoverFileMatcher::findLeftovers(const InstalledAppItem &app, const Library &library,
                                                       std::stop_token stop) const
{
    if (app.isProtectedSystemApp || app.bundleIdentifier.isEmpty())
        return {};

    QStringList candidateNames;
    for (const QString &name : QStringList{app.name} + app.alternateNames) {
        if (!name.isEmpty() && !candidateNames.contains(name))
            candidateNames.append(name);
    }

    QList<LeftoverItem> items;
    const auto offer = [&](const QString &path, LeftoverCategory category,
                           const std::optional<QString> &displayName) {
        if (library.guard
                .validateTrashOperation(path, AppUninstallerLeftoverContext{category}, app.bundleIdentifier)
                .isAllowed())
            items.append(LeftoverItem(category, path, displayName,
                                      DirectorySizeCalculator::allocatedSize(path, stop), true));
    };

    for (const auto &[category, folder] : library.folders) {
        const QStringList &names = folder.names();
        for (const qsizetype position : lookUpForms(folder, app.bundleIdentifier, candidateNames, category)) {
            if (stop.stop_requested())
                break;
            const QString &name = names.at(position);
            const bool matched =
                std::any_of(candidateNames.cbegin(), candidateNames.cend(), [&](const QString &appName) {
                    return matches(name, appName, app.bundleIdentifier, category);
                });
            if (matched)
                offer(folder.folder() + QLatin1Char('/') + name, category, std::nullopt);
        }

        if (category == LeftoverCategory::preferences) {
            // Under the application's name alone.
            const QStringList &byHostNames = library.byHost.names();
            for (const qsizetype position : lookUpForms(library.byHost, app.bundleIdentifier, {app.name},
                                                        LeftoverCategory::preferences)) {
                const QString &name = byHostNames.at(position);
                if (matches(name, app.name, app.bundleIdentifier, LeftoverCategory::preferences))
                    offer(library.byHost.folder() + QLatin1Char('/') + name, LeftoverCategory::preferences,
                          QStringLiteral("ByHost/") + name);
            }
        }
    }

    std::stable_sort(items.begin(), items.end(), [](const LeftoverItem &left, const LeftoverItem &right) {
        if (left.sizeBytes != right.sizeBytes)
            return left.sizeBytes > right.sizeBytes;
        return NameCollator::lessThan(left.displayName, right.displayName);
    });
    return items;
}

QList<qsizetype> LeftoverFileMatcher::lookUpForms(const FolderNameIndex &folder,
                                                  const QString &bundleIdentifier,
                                                  const QStringList &appNames, LeftoverCategory category)
{
    // Every entry matches() can accept is named the identifier, begins with it and a dot, is named after
    // one of the application's names (or that with ".log"), or, among group containers, holds the
    // identifier after a dot. matches() then judges each of these few.
    const QString identifier = bundleIdentifier.trimmed().toLower();
    QStringList exact{identifier};
    for (const QString &appName : appNames) {
        const QString normalized = normalizedAppName(appName);
        const QString name = normalized.toLower();
        exact << name << name + QStringLiteral(".log")
              << QString(normalized).remove(QLatin1Char(' ')).toLower();
    }
    return folder.lookUp(exact, {identifier + QLatin1Char('.')},
                         category == LeftoverCategory::groupContainers);
}

bool LeftoverFileMatcher::matches(const QString &candidateFileName, const QString &appName,
                                  const QString &bundleIdentifier, LeftoverCategory category)
{
    const QString trimmedEntry = candidateFileName.trimmed();
    const QString trimmedIdentifier = bundleIdentifier.trimmed();
    if (trimmedEntry.isEmpty() || trimmedIdentifier.isEmpty())
        return false;

    const QString c = trimmedEntry.toLower();
    const QString i = trimmedIdentifier.toLower();
    const QString normalized = normalizedAppName(appName);
    const QString n = normalized.toLower();
    const QString k = QString(normalized).remove(QLatin1Char(' ')).toLower();
    const bool nameSpecific = isSpecificAppName(n);
    const bool compactSpecific = k != n && isSpecificAppName(k);

    if (i.startsWith(applePrefix) || c.startsWith(applePrefix))
        return false;
    if (category == LeftoverCategory::applicationSupport && protectedSupportFolders().contains(c))
        return false;

    // A one-word identifier ("com") begins, ends or sits inside other applications' identifiers, so it only
    // ever matches a whole name.
    const bool matchesWithin = i.contains(QLatin1Char('.'));
    const QString dotted = i + QLatin1Char('.');
    const auto beginsWithIdentifier = [&] { return matchesWithin && c.startsWith(dotted); };
    switch (category) {
    case LeftoverCategory::applicationSupport:
    case LeftoverCategory::caches:
        return c == i || beginsWithIdentifier() || (nameSpecific && c == n) || (compactSpecific && c == k);
    case LeftoverCategory::preferences:
        return c == i || c == i + plistSuffix || (beginsWithIdentifier() && c.endsWith(plistSuffix));
    case LeftoverCategory::containers:
        return c == i || beginsWithIdentifier();
    case LeftoverCategory::groupContainers:
        return c == i || beginsWithIdentifier() ||
               (matchesWithin && (c.endsWith(QLatin1Char('.') + i) || c.contains(QLatin1Char('.') + dotted)));
    case LeftoverCategory::launchAgents:
        return c.endsWith(plistSuffix) && (c == i + plistSuffix || beginsWithIdentifier());
    case LeftoverCategory::logs:
        return c == i || c == i + QStringLiteral(".log") || beginsWithIdentifier() ||
               (nameSpecific && (c == n || c == n + QStringLiteral(".log")));
    case LeftoverCategory::savedApplicationState:
        return c == i + QStringLiteral(".savedstate") ||
               (beginsWithIdentifier() && c.endsWith(QStringLiteral(".savedstate")));
    case LeftoverCategory::appBundle:
        return false;
    }
    return false;
}

QString LeftoverFileMatcher::normalizedAppName(const QString &appName)
{
    QString name = appName.trimmed();
    if (name.endsWith(QStringLiteral(".app"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

bool LeftoverFileMatcher::isSpecificAppName(const QString &loweredName)
{
    return visibleCharacterCount(loweredName) >= 4 && !genericStopWords().contains(loweredName);
}

} // namespace tovrel
