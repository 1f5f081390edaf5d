#pragma once

#include "Models/InstalledAppItem.h"
#include "Models/LeftoverCategory.h"
#include "Models/LeftoverItem.h"
#include "Services/Safety/PathSafetyGuard.h"

#include <QList>
#include <QString>

#include <optional>
#include <stop_token>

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

    // Largest first, then by display name; every item selected. Synchronous. Once stopped, no further
    // library entry is matched and what was found so far is returned.
    QList<LeftoverItem> findLeftovers(const InstalledAppItem &app, std::stop_token stop = {}) const;

    static bool matches(const QString &candidateFileName, const QString &appName,
                        const QString &bundleIdentifier, LeftoverCategory category);

    const QString &homeDirectory() const { return m_homeDirectory; }

private:
    static QString normalizedAppName(const QString &appName);
    static bool isSpecificAppName(const QString &loweredName);

    QString m_homeDirectory;
    PathSafetyGuard m_safetyGuard;
};

} // namespace tovrel
