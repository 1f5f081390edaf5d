#include "Services/Files/StaleFileScannerService.h"

#include "Platform/PathForms.h"
#include "Services/Apps/SpotlightMetadataService.h"
#include "Services/Files/DirectorySizeCalculator.h"
#include "Services/Files/InstallerExtensions.h"
#include "Services/Files/StaleFileDateEvaluator.h"
#include "Services/Files/UserFileRoots.h"

#include <QElapsedTimer>
#include <QSet>

#include <algorithm>

namespace tovrel {

StaleFileScannerService::StaleFileScannerService(const QString &homeDirectory,
                                                 std::optional<PathSafetyGuard> safetyGuard,
                                                 const SpotlightMetadataStore &spotlight,
                                                 DirectoryOpener openDirectory)
    : m_homeDirectory(PathForms::standardized(homeDirectory)),
      m_safetyGuard(safetyGuard ? std::move(*safetyGuard) : PathSafetyGuard(m_homeDirectory)),
      m_spotlight(&spotlight), m_openDirectory(std::move(openDirectory))
{}

QStringList StaleFileScannerService::defaultScanRoots() const
{
    return UserFileRoots::defaultRoots(m_homeDirectory);
}

StaleScanResult StaleFileScannerService::scanStaleFiles(const QStringList &customRoots, qint64 minSizeBytes,
                                                        qint64 staleDaysThreshold,
                                                        const QDateTime &referenceDate,
                                                        std::stop_token stop) const
{
    const QStringList roots = UserFileRoots::existingRoots(m_homeDirectory, customRoots);
    const StaleFileContext context{customRoots};

    const QDateTime cutoff = StaleFileDateEvaluator::cutoffDate(staleDaysThreshold, referenceDate);
    QElapsedTimer clock;
    clock.start();
    StaleScanResult result;
    QSet<QString> rootsSeen;
    QSet<QString> filesSeen;

    FileWalkOptions options;
    options.includeHidden = false;
    options.descendIntoPackages = false;
    options.followRootSymlink = true;
    options.openDirectory = m_openDirectory;
    const FileWalker walker(std::move(options));
    // Every folder or entry the walk cannot read is one skip; that includes a root that cannot be listed.
    const FileWalker::ErrorHandler countSkip = [&result](const QString &, int) {
        ++result.permissionSkippedCount;
    };

    const auto visit = [&](const FileEntry &entry) {
        if (entry.depth == 0) {
            if (entry.kind == FileKind::directory)
                return WalkAction::proceed;
            ++result.permissionSkippedCount; // a root that is not a folder cannot be listed
            return WalkAction::skipChildren;
        }
        if (entry.kind == FileKind::symlink || entry.isPackage)
            return WalkAction::skipChildren;
        if (entry.kind != FileKind::file)
            return WalkAction::proceed;

        ++result.scannedFileCount;
        const qint64 size = DirectorySizeCalculator::fileSize(entry);
        if (size < minSizeBytes)
            return WalkAction::proceed;
        // The index's last-use date can only make a file more recent than its own dates say, so a file that
        // those dates already show in use needs neither the guard nor the index.
        const QDateTime accessDate = entry.accessDate();
        const QDateTime modificationDate = entry.modificationDate();
        if (std::max(accessDate, modificationDate) > cutoff)
            return WalkAction::proceed;
        const QString path = entry.path();
        if (!m_safetyGuard.validateTrashOperation(path, context).isAllowed())
            return WalkAction::proceed;
        const QString resolved = PathForms::resolved(PathForms::standardized(path));
        if (filesSeen.contains(resolved))
            return WalkAction::proceed;
        filesSeen.insert(resolved);

        const std::optional<QDateTime> lastUsed = SpotlightMetadataService::lastUsedDate(path, *m_spotlight);
        const StaleFileEvaluation evaluation =
            StaleFileDateEvaluator::evaluate(size, minSizeBytes, lastUsed, accessDate, modificationDate,
                                             entry.birthDate(), staleDaysThreshold, referenceDate);
        if (evaluation.matchesSizeAndAge) {
            result.staleFiles.append(StaleFileItem(path, size, lastUsed, accessDate, modificationDate,
                                                   *evaluation.effectiveLastAccessDate,
                                                   InstallerExtensions::isInstallerOrArchive(path), false));
        }
        return WalkAction::proceed;
    };

    for (const QString &root : roots) {
        if (stop.stop_requested())
            break;
        const QString identity = UserFileRoots::rootIdentity(root);
        if (rootsSeen.contains(identity))
            continue;
        rootsSeen.insert(identity);
        walker.walk(root, visit, stop, countSkip);
    }

    std::stable_sort(
        result.staleFiles.begin(), result.staleFiles.end(),
        [](const StaleFileItem &a, const StaleFileItem &b) { return a.sizeBytes > b.sizeBytes; });
    result.scanDuration = double(clock.nsecsElapsed()) / 1e9;
    return result;
}

} // namespace tovrel
