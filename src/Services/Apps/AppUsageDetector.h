#pragma once

#include "Platform/SpotlightMetadataStore.h"
#include "Services/Apps/AppUsageResult.h"
#include "Services/Apps/AppUsageSignal.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tovrel::AppUsageDetector {

// Gathers every trace of use the desktop leaves for one application below the home folder (recent
// documents, sandbox container, saved state, preferences, caches, support folders, the executable's access
// date, the metadata index) and picks the latest plausible one. Names inside the library are matched
// without regard to case, as the volumes that hold such a library do. Never fails; reads no folder deeper
// than its direct children.
AppUsageResult detectUsage(const QString &bundlePath, const QString &bundleIdentifier,
                           const QStringList &alternateNames, const std::optional<QString> &executableName,
                           bool isRunning, const QString &homeDirectory, const QDateTime &now,
                           const SpotlightMetadataStore &metadataStore = SpotlightMetadataStore::system());

// The latest signal dated from 2000-01-01 00:00:00 UTC to an hour after now; on equal dates the earlier
// signal in the list wins.
AppUsageResult resolveBestSignal(const QList<AppUsageSignal> &signalList, bool isRunning,
                                 const QDateTime &now);

// An executable's access counts as a launch only when it came at least the gap after its last change,
// which the build or the installer caused.
std::optional<QDateTime> verifiedExecutableLaunchDate(const std::optional<QDateTime> &accessDate,
                                                      const std::optional<QDateTime> &modificationDate,
                                                      qint64 minimumGapSeconds);

} // namespace tovrel::AppUsageDetector
