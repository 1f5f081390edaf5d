#pragma once

#include "Services/Safety/PathSafetyContext.h"
#include "Services/Safety/PathValidationResult.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tovrel {

// Decides whether a location may be moved to the Trash for one kind of removal, and whether a folder
// may be added to the file scans. A plain value: no state besides its configuration, nothing cached,
// safe to call from any thread.
class PathSafetyGuard
{
public:
    // The current user's home folder; "/Applications" and the current user's own "Applications" folder;
    // the program's own bundle identifier.
    PathSafetyGuard();
    // Arguments left out take the defaults above; the applications folders default to the current user's
    // even when another home folder is given. Locations are stored standardized.
    explicit PathSafetyGuard(const QString &homeDirectory,
                             const std::optional<QStringList> &applicationsDirectories = std::nullopt,
                             const std::optional<QString> &selfBundleIdentifier = std::nullopt);

    static QStringList defaultApplicationsDirectories();
    // The program's own bundle identifier, used when none is configured.
    static QString builtInSelfBundleIdentifier();

    const QString &homeDirectory() const { return m_homeDirectory; }
    const QStringList &applicationsDirectories() const { return m_applicationsDirectories; }
    const QString &selfBundleIdentifier() const { return m_selfBundleIdentifier; }

    // `bundleIdentifier` is used only for application bundles: the identifier of the application removed.
    PathValidationResult
    validateTrashOperation(const QString &location, const PathSafetyContext &context,
                           const std::optional<QString> &bundleIdentifier = std::nullopt) const;

    PathValidationResult canAddAsCustomScanRoot(const QString &folder) const;

private:
    struct Forms;

    // One reading of a location or folder, free of NULs.
    PathValidationResult judgeTrashOperation(const QString &given, const PathSafetyContext &context,
                                             const std::optional<QString> &bundleIdentifier) const;
    PathValidationResult judgeScanRoot(const QString &given) const;

    PathValidationResult validateAppBundle(const Forms &location,
                                           const std::optional<QString> &bundleIdentifier) const;
    PathValidationResult validateLeftover(const Forms &location, LeftoverCategory category) const;
    PathValidationResult validateStaleFile(const Forms &location,
                                           const QStringList &customAllowedRoots) const;
    PathValidationResult validateSystemDataCulprit(const Forms &location) const;
    PathValidationResult validateUserLaunchAgent(const Forms &location) const;

    Forms homeForms() const;
    Forms homeRootForms(const QString &subpath) const;
    static bool refusesRuntimeRoot(const QString &root, const Forms &home);

    QString m_homeDirectory;
    QStringList m_applicationsDirectories;
    QString m_selfBundleIdentifier;
};

} // namespace tovrel
