/*
 * Binds the service calls of the large-files view model to real scanners and a trash service, each
 * run on a thread pool and answered through a future. A single scan or a move is one pool task
 * with one future. The joint scan makes three promises, queues one task that fills them and
 * returns their futures at once, so that each can finish while the others still wait.
 */
#include "ViewModels/LargeFilesSeams.h"

#include "Services/Files/ScanThreads.h"
#include "Services/Safety/TrashService.h"

#include <QPromise>
#include <QThreadPool>

#include <memory>

namespace tovrel {

namespace {

// A promise already started, and how a scan thread hands it its result.
template <typename Result> std::shared_ptr<QPromise<Result>> startedPromise()
{
    auto promise = std::make_shared<QPromise<Result>>();
    // Started on the calling thread, so that the future counts as running even while its task is
    // still queued.
    promise->start();
    return promise;
}

template <typename Result> std::function<void(Result)> fulfilling(std::shared_ptr<QPromise<Result>> promise)
{
    // QPromise can only be moved while std::function needs a callable it can copy, hence the
    // shared pointer. If the last copy goes without being called, the promise's destructor cancels
    // the future and it ends without a result.
    return [promise](Result result) {
        promise->addResult(std::move(result));
        promise->finish();
    };
}

} // namespace

LargeFilesSeams LargeFilesSeams::live(const QString &homeDirectory)
{
    // The lambdas below copy these services, since the locals end with this call while the
    // callables run later on other threads.
    const StaleFileScannerService staleFiles(homeDirectory);
    const DuplicateFileScannerService duplicates(homeDirectory);
    const SystemDataBreakdownService systemData(homeDirectory);
    const TrashService trash;
    return {
        .scanStaleFiles = onThreadPool(
            ScanThreads::pool(),
            [staleFiles](const QStringList &roots, qint64 minSizeBytes, qint64 staleDays,
                         const QDateTime &referenceDate, std::stop_token stop) {
                return staleFiles.scanStaleFiles(roots, minSizeBytes, staleDays, referenceDate, stop);
            }),
        .scanDuplicates =
            onThreadPool(ScanThreads::pool(),
                         [duplicates](const QStringList &roots, qint64 minSizeBytes, std::stop_token stop) {
                             return duplicates.scanDuplicates(roots, minSizeBytes, stop);
                         }),
        .scanSystemDataCulprits = onThreadPool(
            ScanThreads::pool(),
            [systemData](const QStringList &roots, qint64 minInstallerBytes, qint64 minCacheFolderBytes,
                         std::stop_token stop) {
                return systemData.scanSystemDataCulprits(roots, minInstallerBytes, minCacheFolderBytes, stop);
            }),
        .scanUserFolders =
            [scans = UserFolderScans(staleFiles, duplicates, systemData)](
                const UserFolderScans::Request &request) {
                // From here on these names mean the promises, hiding the scanners of the same
                // names above.
                const auto staleFiles = startedPromise<StaleScanResult>();
                const auto duplicates = startedPromise<QList<DuplicateFileGroup>>();
                const auto systemData = startedPromise<QList<SystemDataItem>>();
                ScanThreads::pool().start([scans, request, staleFiles, duplicates, systemData] {
                    scans.scan(request,
                               {fulfilling(staleFiles), fulfilling(duplicates), fulfilling(systemData)});
                });
                return UserFolderScanFutures{staleFiles->future(), duplicates->future(),
                                             systemData->future()};
            },
        .moveToTrash = onThreadPool(
            [trash](const QList<TrashOperationItem> &items) { return trash.moveToTrash(items); }),
    };
}

} // namespace tovrel
