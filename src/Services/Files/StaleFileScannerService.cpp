#include "Services/Files/StaleFileScannerService.h"

#include "Platform/InstallerExtensions.h"
#include "Platform/PathForms.h"
#include "Platform/UserFileRoots.h"
#include "Services/Files/DirectorySizeCalculator.h"
#include "Services/Files/ParallelMap.h"
#include "Services/Files/SpotlightMetadataService.h"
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
    QElapsedTimer clock;
    clock.start();
    const std::vector<UserFileRoots::ScanRoot> roots =
        UserFileRoots::distinctRoots(m_homeDirectory, customRoots);
    const StaleFileContext context{customRoots};
    const PathSafetyGuard guard = m_safetyGuard.renewed();
    const QDateTime cutoff = StaleFileDateEvaluator::cutoffDate(staleDaysThreshold, referenceDate).toUTC();
    const qint64 inUseFromNs = firstNanosecondAfter(cutoff);

    FileWalkOptions options;
    options.includeHidden = false;
    options.descendIntoPackages = false;
    options.followRootSymlink = true;
    options.openDirectory = m_openDirectory;
    const FileWalker walker(std::move(options));

    // The roots are walked side by side. Each walk keeps the files big enough and unused by their own dates,
    // in walk order, with where each really lies: the walk follows no link below its root, so that is where
    // the root really lies followed by the rest of the file's path.
    struct Candidate
    {
        FileEntry entry;
        QString realPath;
    };
    struct RootWalk
    {
        std::vector<Candidate> candidates;
        qint64 scannedFileCount = 0;
        qint64 permissionSkippedCount = 0;
    };
    QThreadPool pool;
    pool.setMaxThreadCount(QThread::idealThreadCount());
    const std::vector<RootWalk> walks =
        mapInParallel<RootWalk>(pool, roots, [&](const UserFileRoots::ScanRoot &root) {
            RootWalk walk;
            if (stop.stop_requested())
                return walk;
            std::size_t rootLength = 0;
            const auto visit = [&](const FileEntry &entry) {
                if (entry.depth == 0) {
                    rootLength = entry.nativePath.size();
                    if (entry.kind == FileKind::directory)
                        return WalkAction::proceed;
                    ++walk.permissionSkippedCount; // a root that is not a folder cannot be listed
                    return WalkAction::skipChildren;
                }
                if (entry.kind == FileKind::symlink || entry.isPackage)
                    return WalkAction::skipChildren;
                if (entry.kind != FileKind::file)
                    return WalkAction::proceed;
                ++walk.scannedFileCount;
                // The index's last-use date can only make a file more recent than its own dates say, so a
                // file that those dates already show in use needs neither the guard nor the index.
                if (DirectorySizeCalculator::fileSize(entry) >= minSizeBytes &&
                    std::max(entry.accessTimeNs, entry.modificationTimeNs) < inUseFromNs) {
                    std::string_view below = std::string_view(entry.nativePath).substr(rootLength);
                    if (below.starts_with('/'))
                        below.remove_prefix(1);
                    walk.candidates.push_back(
                        {entry,
                         PathForms::standardized(root.identity + QLatin1Char('/') +
                                                 QString::fromUtf8(below.data(), qsizetype(below.size())))});
                }
                return WalkAction::proceed;
            };
            // Every folder or entry the walk cannot read is one skip; that includes a root that cannot be
            // listed.
            walker.walk(root.path, visit, stop,
                        [&walk](const QString &, int) { ++walk.permissionSkippedCount; });
            return walk;
        });

    StaleScanResult result;
    std::vector<const Candidate *> candidates;
    for (const RootWalk &walk : walks) {
        result.scannedFileCount += walk.scannedFileCount;
        result.permissionSkippedCount += walk.permissionSkippedCount;
        for (const Candidate &candidate : walk.candidates)
            candidates.push_back(&candidate);
    }

    // Each candidate is judged and dated on the pool's threads; a stopped scan still finishes the files it
    // found. Of the paths that reach one file, the first in walk order that the guard allows is the one
    // taken.
    struct Judged
    {
        bool allowed = false;
        std::optional<StaleFileItem> staleFile;
    };
    std::vector<Judged> judged = mapInParallel<Judged>(pool, candidates, [&](const Candidate *candidate) {
        const FileEntry &entry = candidate->entry;
        const QString path = entry.path();
        if (!guard.validateTrashOperation(path, context).isAllowed())
            return Judged();
        const qint64 size = DirectorySizeCalculator::fileSize(entry);
        const std::optional<QDateTime> lastUsed = SpotlightMetadataService::lastUsedDate(path, *m_spotlight);
        // The rule compares instants, which UTC dates do without asking the time zone; only the dates of a
        // file that is listed are turned into local ones.
        const auto utc = [](qint64 nanoseconds) { return FileEntry::utcDateFromNanoseconds(nanoseconds); };
        const StaleFileEvaluation evaluation = StaleFileDateEvaluator::evaluate(
            size, minSizeBytes, lastUsed, utc(entry.accessTimeNs), utc(entry.modificationTimeNs),
            entry.birthTimeNs ? std::optional(utc(*entry.birthTimeNs)) : std::nullopt, cutoff);
        if (!evaluation.matchesSizeAndAge)
            return Judged{true, std::nullopt};
        return Judged{true, StaleFileItem(path, size, lastUsed, entry.accessDate(), entry.modificationDate(),
                                          evaluation.effectiveLastAccessDate->toLocalTime(),
                                          InstallerExtensions::isInstallerOrArchive(path), false)};
    });
    QSet<QString> filesSeen;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (!judged[i].allowed || filesSeen.contains(candidates[i]->realPath))
            continue;
        filesSeen.insert(candidates[i]->realPath);
        if (judged[i].staleFile)
            result.staleFiles.append(std::move(*judged[i].staleFile));
    }

    std::stable_sort(
        result.staleFiles.begin(), result.staleFiles.end(),
        [](const StaleFileItem &a, const StaleFileItem &b) { return a.sizeBytes > b.sizeBytes; });
    result.scanDuration = double(clock.nsecsElapsed()) / 1e9;
    return result;
}

} // namespace tovrel
