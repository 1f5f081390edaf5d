#pragma once

#include "Models/SystemDataItem.h"
#include "Platform/SpotlightMetadataStore.h"
#include "Services/Files/UserFolderWalk.h"
#include "Services/Safety/PathSafetyGuard.h"

#include <QDateTime>
#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stop_token>

namespace tovrel {

// Finds the reclaimable items behind the System Data share of the disk: application caches, old
// installers and archives, build products, developer caches and device backups.
class SystemDataBreakdownService
{
public:
    using Clock = std::function<QDateTime()>;

    // Without a guard, the guard of the given home folder with the other defaults is used. The metadata
    // store and the clock stand in for the system's in tests.
    explicit SystemDataBreakdownService(
        const QString &homeDirectory = QDir::homePath(),
        std::optional<PathSafetyGuard> safetyGuard = std::nullopt,
        const SpotlightMetadataStore &spotlight = SpotlightMetadataStore::system(),
        Clock now = &QDateTime::currentDateTime);

    const QString &homeDirectory() const { return m_homeDirectory; }

    // Largest first; items of equal size keep the order of the steps. Never fails; a stopped scan answers
    // what it found until then.
    QList<SystemDataItem> scanSystemDataCulprits(const QStringList &customRoots, qint64 minInstallerBytes,
                                                 qint64 minCacheFolderBytes, std::stop_token stop = {}) const;

    // The scan in two halves, for a walk of the user folders shared with other scans: the installers it
    // keeps from that walk, then every step, with the old installers taken from the ones its reader kept.
    static UserFolderWalk::Reader installerReader(qint64 minInstallerBytes);
    QList<SystemDataItem> systemDataCulpritsFound(const UserFolderWalk::Found &walk, int reader,
                                                  qint64 minInstallerBytes, qint64 minCacheFolderBytes,
                                                  std::stop_token stop = {}) const;

private:
    class Scan;

    // "Device Name (Product Name)" from the backup's Info.plist, or the device name alone.
    static std::optional<QString> readBackupDeviceName(const QString &backupFolder);

    QString m_homeDirectory;
    PathSafetyGuard m_safetyGuard;
    const SpotlightMetadataStore *m_spotlight;
    Clock m_now;
};

} // namespace tovrel
