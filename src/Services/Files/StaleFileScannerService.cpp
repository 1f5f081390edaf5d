#include "Services/Files/StaleFileScannerService.h"

#include "Platform/InstallerExtensions.h"
#include "Platform/PathForms.h"
#include "Platform/UserFileRoots.h"
#include "Services/Apps/SpotlightMetadataService.h"
#include "Services/Files/DirectorySizeCalculator.h"
#include "Services/Files/ParallelMap.h"
#include "Services/Files/StaleFileDateEvaluator.h"

#include <QElapsedTimer>
#include <QSet>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <limits>

namespace tovrel {

namespace {

// The walker's nanosecond time stamps become dates rounded down to the millisecond, so a time stamp from
// here on gives a date after `date`. Dates beyond the time stamps' range are clamped.
qint64 firstNanosecondAfter(const QDateTime &date)
{
    constexpr qint64 nanosecondsPerMillisecond = 1'000'000;
    constexpr qint64 limit = std::numeric_limits<qint64>::max() / nanosecondsPerMillisecond - 1;
    return (std::clamp(date.toMSecsSinceEpoch(), -limit, limit) + 1) * nanosecondsPerMillisecond;
}

} // namespace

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

    const qint64 inUseFromNs =
        firstNanosecondAfter(StaleFileDateEvaluator::cutoffDate(staleDaysThreshold, referenceDate));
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

    // Files big enough and unused by their own dates, in walk order; they are judged and dated afterwards.
    std::vector<FileEntry> candidates;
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
        // The index's last-use date can only make a file more recent than its own dates say, so a file that
        // those dates already show in use needs neither the guard nor the index.
        if (DirectorySizeCalculator::fileSize(entry) >= minSizeBytes &&
            std::max(entry.accessTimeNs, entry.modificationTimeNs) < inUseFromNs)
            candidates.push_back(entry);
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

    // The guard is asked on the pool's threads; what it allows is taken in walk order. A stopped scan still
    // finishes the files it found.
    QThreadPool pool;
    pool.setMaxThreadCount(QThread::idealThreadCount());
    const std::vector<char> allowed =
        mapInParallel<char>(pool, candidates, [&](const FileEntry &entry) -> char {
            return m_safetyGuard.validateTrashOperation(entry.path(), context).isAllowed();
        });
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (!allowed[i])
            continue;
        const FileEntry &entry = candidates[i];
        const QString path = entry.path();
        const QString resolved = PathForms::resolved(PathForms::standardized(path));
        if (filesSeen.contains(resolved))
            continue;
        filesSeen.insert(resolved);

        const qint64 size = DirectorySizeCalculator::fileSize(entry);
        const std::optional<QDateTime> lastUsed = SpotlightMetadataService::lastUsedDate(path, *m_spotlight);
        const QDateTime accessDate = entry.accessDate();
        const QDateTime modificationDate = entry.modificationDate();
        const StaleFileEvaluation evaluation =
            StaleFileDateEvaluator::evaluate(size, minSizeBytes, lastUsed, accessDate, modificationDate,
                                             entry.birthDate(), staleDaysThreshold, referenceDate);
        if (evaluation.matchesSizeAndAge) {
            result.staleFiles.append(StaleFileItem(path, size, lastUsed, accessDate, modificationDate,
                                                   *evaluation.effectiveLastAccessDate,
                                                   InstallerExtensions::isInstallerOrArchive(path), false));
        }
    }

    std::stable_sort(
        result.staleFiles.begin(), result.staleFiles.end(),
        [](const StaleFileItem &a, const StaleFileItem &b) { return a.sizeBytes > b.sizeBytes; });
    result.scanDuration = double(clock.nsecsElapsed()) / 1e9;
    return result;
}

} // namespace tovrel
