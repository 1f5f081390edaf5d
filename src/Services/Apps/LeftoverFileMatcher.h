#pragma once

#include "Models/InstalledAppItem.h"
#include "Models/LeftoverCategory.h"
#include "Models/LeftoverItem.h"
#include "Services/Apps/FolderNameIndex.h"
#include "Services/Safety/PathSafetyGuard.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <stop_token>
#include <utility>

namespace tovrel {

// Finds what an application left in the user's library, by name only: entries named after its bundle
// identifier in the way each library folder uses, or, in three folders, after a specific enough form of
// its name. Apple's data, shared support folders and whatever the safety guard refuses are never offered.
class LeftoverFileMatcher
{
public:
    // Without a guard, one for this home folder with the default application folders and identifier.
    explicit LeftoverFileMatcher(const QString &homeDirectory,
                                 const std::optional<PathSafetyGuard> &safetyGuard = std::nullopt);

    // What the search reads once for any number of applications: the library folders, listed and
    // indexed by name, and the safety guard's reading of the folders it protects.
    struct Library
    {
        PathSafetyGuard guard;
        QList<std::pair<LeftoverCategory, FolderNameIndex>> folders; // in the order of libraryCategories()
        FolderNameIndex byHost;                                      // Preferences/ByHost
    };
    Library readLibrary() const;

    // Largest first, then by display name; every item selected. Synchronous. Once stopped, no further
    // library entry is matched and what was found so far is returned. Reads the library afresh.
    QList<LeftoverItem> findLeftovers(const InstalledAppItem &app, std::stop_token stop = {}) const;
    // The same against a library read before: a few look-ups in each folder.
    QList<LeftoverItem> findLeftovers(const InstalledAppItem &app, const Library &library,
                                      std::stop_token stop = {}) const;
    // Each application's leftovers under its id, the library read once, as for a removal preparation.
    // Once stopped, applications not searched yet have none.
    QHash<QString, QList<LeftoverItem>> findLeftoversOfEach(const QList<InstalledAppItem> &apps,
                                                            std::stop_token stop = {}) const;

    static bool matches(const QString &candidateFileName, const QString &appName,
                        const QString &bundleIdentifier, LeftoverCategory category);

    const QString &homeDirectory() const { return m_homeDirectory; }

private:
    // The entries of the folder that may match the application, ascending: a superset of what matches()
    // accepts.
    static QList<qsizetype> lookUpForms(const FolderNameIndex &folder, const QString &bundleIdentifier,
                                        const QStringList &appNames, LeftoverCategory category);
    static QString normalizedAppName(const QString &appName);
    static bool isSpecificAppName(const QString &loweredName);

    QString m_homeDirectory;
    PathSafetyGuard m_safetyGuard;
};

} // namespace tovrel
