#include "Services/Files/StaleFileScannerService.h"

#include "Platform/PathForms.h"
#include "Services/Files/DirectorySizeCalculator.h"
#include "Services/Files/FilesListedOnce.h"
#include "Services/Files/LocalDates.h"
#include "Services/Files/ParallelMap.h"
#include "Services/Files/ScanThreads.h"
#include "Services/Files/SpotlightMetadataService.h"
#include "Services/Files/StaleFileDateEvaluator.h"

#include <QElapsedTimer>

#include <malloc.h>

#include <algorithm>
#include <limits>
#include <utility>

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
    UserFolderWalk::Found walk = UserFolderWalk::walk(
        m_homeDirectory, customRoots, {staleFileReader(minSizeBytes, staleDaysThreshold, referenceDate)},
        stop, m_openDirectory);
    StaleScanResult result = staleFilesOf(walk, 0, customRoots, minSizeBytes, staleDaysThreshold,
                                          referenceDate, &walk, std::move(stop));
    result.scanDuration = double(clock.nsecsElapsed()) / 1e9;
    return result;
}

UserFolderWalk::Reader StaleFileScannerService::staleFileReader(qint64 minSizeBytes,
                                                                qint64 staleDaysThreshold,
                                                                const QDateTime &referenceDate) const
{
    const QDateTime cutoff = StaleFileDateEvaluator::cutoffDate(staleDaysThreshold, referenceDate).toUTC();
    // The index's last-use date can only make a file more recent than its own dates say, so a file that
    // those dates already show in use needs neither the guard nor the index.
    return [minSizeBytes, inUseFromNs = firstNanosecondAfter(cutoff)](const FileEntry &file) {
        return DirectorySizeCalculator::fileSize(file) >= minSizeBytes &&
               std::max(file.accessTimeNs, file.modificationTimeNs) < inUseFromNs;
    };
}

StaleScanResult StaleFileScannerService::staleFilesFound(const UserFolderWalk::Found &walk, int reader,
                                                         const QStringList &customRoots, qint64 minSizeBytes,
                                                         qint64 staleDaysThreshold,
                                                         const QDateTime &referenceDate,
                                                         std::stop_token stop) const
{
    return staleFilesOf(walk, reader, customRoots, minSizeBytes, staleDaysThreshold, referenceDate, nullptr,
                        std::move(stop));
}

StaleScanResult StaleFileScannerService::staleFilesOf(const UserFolderWalk::Found &walk, int reader,
                                                      const QStringList &customRoots, qint64 minSizeBytes,
                                                      qint64 staleDaysThreshold,
                                                      const QDateTime &referenceDate,
                                                      UserFolderWalk::Found *ownWalk,
                                                      std::stop_token stop) const
{
    const StaleFileContext context{customRoots};
    const PathSafetyGuard guard = m_safetyGuard.renewed();
    const QDateTime cutoff = StaleFileDateEvaluator::cutoffDate(staleDaysThreshold, referenceDate).toUTC();
    std::vector<const WalkedFile *> candidates;
    for (const WalkedFile &file : walk.files) {
        if (walk.isKeptBy(file, reader))
            candidates.push_back(&file);
    }

    // Each candidate is judged on the pool's threads, its dates as UTC ones: the rule compares instants,
    // which those do without asking the time zone. A stopped scan judges no further file and answers those it
    // judged. What the list takes from the walk's record comes along, so a walk only this scan reads goes
    // before the list is made.
    struct Judged
    {
        bool allowed = false;
        QString listedPath; // of a file the rule lists
        QDateTime effectiveLastAccessDate;
        qint64 size = 0;
        FileIdentity identity;
    };
    std::vector<Judged> judged = mapInParallel<Judged>(
        ScanThreads::pool(), candidates,
        [&](const WalkedFile *candidate) {
            QString path = walk.pathOf(*candidate);
            if (!guard.validateTrashOperation(path, context).isAllowed())
                return Judged();
            const auto utc = [](qint64 nanoseconds) {
                return FileEntry::utcDateFromNanoseconds(nanoseconds);
            };
            const StaleFileEvaluation evaluation = StaleFileDateEvaluator::evaluate(
                candidate->size, minSizeBytes, SpotlightMetadataService::lastUsedDate(path, *m_spotlight),
                utc(candidate->accessTimeNs), utc(candidate->modificationTimeNs),
                candidate->birthTimeNs ? std::optional(utc(*candidate->birthTimeNs)) : std::nullopt, cutoff);
            if (!evaluation.matchesSizeAndAge)
                return Judged{true, {}, {}, candidate->size, candidate->identity()};
            return Judged{true, std::move(path), *evaluation.effectiveLastAccessDate, candidate->size,
                          candidate->identity()};
        },
        stop);
    StaleScanResult result;
    result.scannedFileCount = walk.fileCount;
    result.permissionSkippedCount = walk.unreadableCount;
    std::vector<const WalkedFile *>().swap(candidates);
    if (ownWalk) {
        *ownWalk = UserFolderWalk::Found();
        // The walk's records lay in the heaps of the threads that walked, where the list made on this thread
        // would not reuse them: that memory goes back to the system instead.
        ::malloc_trim(0);
    }

    // The listed files, each once, largest first.
    std::vector<std::size_t> listed;
    {
        FilesListedOnce once;
        for (std::size_t i = 0; i < judged.size(); ++i) {
            const Judged &file = judged[i];
            if (file.allowed && once.isFirst(file.identity.device, file.identity.inode) &&
                !file.listedPath.isEmpty())
                listed.push_back(i);
        }
    }
    std::stable_sort(listed.begin(), listed.end(),
                     [&judged](std::size_t a, std::size_t b) { return judged[a].size > judged[b].size; });

    result.staleFiles.reserve(qsizetype(listed.size()));
    for (const std::size_t i : listed) {
        Judged &file = judged[i];
        result.staleFiles.append(StaleFileItem(std::exchange(file.listedPath, {}), file.size,
                                               file.effectiveLastAccessDate, false));
        result.staleFiles.back().identity = file.identity;
    }
    makeDatesLocal(result.staleFiles, &StaleFileItem::effectiveLastAccessDate);
    return result;
}

} // namespace tovrel
