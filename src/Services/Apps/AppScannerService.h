#pragma once

#include "Models/AppArchitecture.h"
#include "Models/InstalledAppItem.h"
#include "Platform/RunningApplications.h"
#include "Platform/SpotlightMetadataStore.h"
#include "Services/Safety/PathSafetyGuard.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <stop_token>

namespace tovrel {

// Finds the applications installed in the guard's application folders and describes each one: names,
// identifier, version, architecture, size, evidence of last use (in the guard's home folder), install
// date, protection, whether it runs now, and a likely-trial hint. Reads only; never writes anywhere and
// never changes an access date.
class AppScannerService
{
public:
    // Without a provider the running applications are read from /proc. `metadataStore` must outlive the
    // service.
    explicit AppScannerService(
        PathSafetyGuard safetyGuard = PathSafetyGuard(),
        std::shared_ptr<const RunningApplicationsProvider> runningApplications = {},
        const SpotlightMetadataStore &metadataStore = SpotlightMetadataStore::system());

    // Synchronous; the caller runs it on a background task. Largest first, equal sizes in the order found
    // (first folder first, listing order within a folder). A stopped scan gives an empty list.
    QList<InstalledAppItem> scanInstalledApps(std::stop_token stop = {}) const;

    // When the application arrived: the metadata index's date added, else the bundle's own entry.
    static std::optional<QDateTime>
    installDate(const QString &bundlePath,
                const SpotlightMetadataStore &metadataStore = SpotlightMetadataStore::system());

    const PathSafetyGuard &safetyGuard() const { return m_safetyGuard; }

private:
    // None when stopped.
    std::optional<QStringList> candidateBundles(std::stop_token stop) const;
    // The evidence of use is read from the guard's home folder, the one home of the scan.
    InstalledAppItem buildAppItem(const QString &bundlePath, const QSet<QString> &runningBundleIDs,
                                  const PathSafetyGuard &guard, std::stop_token stop) const;
    // Universal, Apple Silicon or Intel from the processor types an executable lists; others are ignored.
    static AppArchitecture detectArchitecture(const QList<qint32> &executableArchitectures);

    PathSafetyGuard m_safetyGuard;
    std::shared_ptr<const RunningApplicationsProvider> m_runningApplications;
    const SpotlightMetadataStore *m_metadataStore;
};

} // namespace tovrel
