#pragma once

#include "Models/StaleScanResult.h"
#include "Platform/FileWalker.h"
#include "Platform/SpotlightMetadataStore.h"
#include "Services/Files/UserFolderWalk.h"
#include "Services/Safety/PathSafetyGuard.h"

#include <QDateTime>
#include <QDir>
#include <QString>
#include <QStringList>

#include <optional>
#include <stop_token>

namespace tovrel {

// Finds large files in the user's own folders that have not been used for a number of days.
class StaleFileScannerService
{
public:
    // Without a guard, the guard of the given home folder with the other defaults is used. The metadata
    // store and the folder opener stand in for the system's in tests.
    explicit StaleFileScannerService(
        const QString &homeDirectory = QDir::homePath(),
        std::optional<PathSafetyGuard> safetyGuard = std::nullopt,
        const SpotlightMetadataStore &spotlight = SpotlightMetadataStore::system(),
        DirectoryOpener openDirectory = {});

    const QString &homeDirectory() const { return m_homeDirectory; }
    QStringList defaultScanRoots() const;

    // Never fails: what cannot be read is missing from the result. A stopped scan answers what it found
    // until then, sorted, with its counts.
    StaleScanResult scanStaleFiles(const QStringList &customRoots, qint64 minSizeBytes,
                                   qint64 staleDaysThreshold, const QDateTime &referenceDate,
                                   std::stop_token stop = {}) const;

    // The scan in two halves, for a walk of the user folders shared with other scans: the files it keeps
    // from that walk, then what it makes of the ones its reader kept (all but the duration).
    UserFolderWalk::Reader staleFileReader(qint64 minSizeBytes, qint64 staleDaysThreshold,
                                           const QDateTime &referenceDate) const;
    StaleScanResult staleFilesFound(const UserFolderWalk::Found &walk, int reader,
                                    const QStringList &customRoots, qint64 minSizeBytes,
                                    qint64 staleDaysThreshold, const QDateTime &referenceDate,
                                    std::stop_token stop = {}) const;
    const DirectoryOpener &directoryOpener() const { return m_openDirectory; }

private:
    // The second half; a walk only this scan reads, given as `ownWalk`, is let go once the files are judged.
    StaleScanResult staleFilesOf(const UserFolderWalk::Found &walk, int reader,
                                 const QStringList &customRoots, qint64 minSizeBytes,
                                 qint64 staleDaysThreshold, const QDateTime &referenceDate,
                                 UserFolderWalk::Found *ownWalk, std::stop_token stop) const;

    QString m_homeDirectory;
    PathSafetyGuard m_safetyGuard;
    const SpotlightMetadataStore *m_spotlight;
    DirectoryOpener m_openDirectory;
};

} // namespace tovrel
