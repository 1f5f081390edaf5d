#pragma once

#include "Services/Safety/PathSafetyContext.h"
#include "Services/Safety/PathValidationResult.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tovrel {

// Decides whether a location may be moved to the Trash for one kind of removal, and whether a folder
// may be added to the file scans. Safe to call from any thread.
//
// A guard value follows the symbolic links of the folders it protects or allows (those of the home
// folder, the applications folders and the mounted volumes) once, on first use, and keeps what it found;
// copies share it. The location judged is looked at afresh every time. A value is meant for one scan or
// one batch of moves: take renewed() for the next, so that a link changed meanwhile counts.
class PathSafetyGuard
{
public:
    // The current user's home folder; "/Applications" and the current user's own "Applications" folder;
    // the program's own bundle identifier.
    PathSafetyGuard();
    // Arguments left out take the defaults above; the applications folders default to the current user's
    // even when another home folder is given. Locations are stored standardized. `volumeTops`, the
    // folders where file systems are mounted, defaults to the machine's own list. The Trash the
    // environment names is protected as it is named when the guard is made.
    explicit PathSafetyGuard(const QString &homeDirectory,
                             const std::optional<QStringList> &applicationsDirectories = std::nullopt,
                             const std::optional<QString> &selfBundleIdentifier = std::nullopt,
                             const std::optional<QStringList> &volumeTops = std::nullopt);

    // The same configuration as a new value, whose folders are looked at again on first use.
    PathSafetyGuard renewed() const;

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
    struct ProtectedFolder;
    struct Roots;
    struct SharedRoots;

    // The folders of the configuration in both forms, found on this value's first use.
    const Roots &roots() const;
    Roots resolveRoots() const;

    // One reading of a location or folder, free of NULs.
    PathValidationResult judgeTrashOperation(const QString &given, const PathSafetyContext &context,
                                             const std::optional<QString> &bundleIdentifier) const;
    PathValidationResult judgeScanRoot(const QString &given) const;
    static std::optional<PathValidationResult> judgeAgainst(const Forms &location,
                                                            const ProtectedFolder &folder);
    static std::optional<PathValidationResult> judgeVolumeTrash(const Forms &location,
                                                                const QStringList &volumeTops);
    static std::optional<PathValidationResult> judgeVolumeTrashFolders(const Forms &location,
                                                                       const QStringList &volumeTops);

    PathValidationResult validateAppBundle(const Forms &location,
                                           const std::optional<QString> &bundleIdentifier) const;
    PathValidationResult validateLeftover(const Forms &location, LeftoverCategory category) const;
    PathValidationResult validateStaleFile(const Forms &location,
                                           const QStringList &customAllowedRoots) const;
    PathValidationResult validateSystemDataCulprit(const Forms &location) const;
    PathValidationResult validateUserLaunchAgent(const Forms &location) const;

    QString m_homeDirectory;
    QStringList m_applicationsDirectories;
    QString m_selfBundleIdentifier;
    std::optional<QStringList> m_volumeTops;
    QString m_environmentTrash; // where the environment sends moves to the Trash, when the guard was made
    std::shared_ptr<SharedRoots> m_roots;
};

} // namespace tovrel
