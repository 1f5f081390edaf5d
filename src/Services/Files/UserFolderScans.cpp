#include "Services/Files/UserFolderScans.h"

#include "Services/Files/ParallelMap.h"
#include "Services/Files/ScanThreads.h"
#include "Services/Files/UserFolderWalk.h"

#include <QElapsedTimer>

#include <atomic>

namespace tovrel {

namespace {

// The readers' places in the shared walk.
enum Reader : int { staleFilesReader, duplicatesReader, installersReader };

} // namespace

UserFolderScans::UserFolderScans(StaleFileScannerService staleFiles, DuplicateFileScannerService duplicates,
                                 SystemDataBreakdownService systemData)
    : m_staleFiles(std::move(staleFiles)), m_duplicates(std::move(duplicates)),
      m_systemData(std::move(systemData))
{}

void UserFolderScans::scan(const Request &request, const Receivers &receivers) const
{
    QElapsedTimer clock;
    clock.start();
    std::stop_source walkStop;
    std::atomic<int> running = 3;
    const auto scanStopped = [&running, &walkStop] {
        if (running.fetch_sub(1) == 1)
            walkStop.request_stop();
    };
    UserFolderWalk::Found walk;
    {
        const std::stop_callback staleFilesStopped(request.staleFilesStop, scanStopped);
        const std::stop_callback duplicatesStopped(request.duplicatesStop, scanStopped);
        const std::stop_callback systemDataStopped(request.systemDataStop, scanStopped);
        walk = UserFolderWalk::walk(
            m_staleFiles.homeDirectory(), request.customRoots,
            {m_staleFiles.staleFileReader(request.minStaleFileBytes, request.staleDaysThreshold,
                                          request.referenceDate),
             DuplicateFileScannerService::duplicateReader(request.minDuplicateBytes),
             SystemDataBreakdownService::installerReader(request.minInstallerBytes)},
            walkStop.get_token(), m_staleFiles.directoryOpener());
    }
    // The hashing takes longest, so it goes to a free scan thread while the other two run here; with no
    // thread free, this thread runs it after them.
    forEachInParallel(ScanThreads::pool(), 2, [&](std::size_t part) {
        if (part == 1) {
            receivers.duplicates(m_duplicates.duplicatesFound(walk, duplicatesReader, request.customRoots,
                                                              request.duplicatesStop));
            return;
        }
        StaleScanResult staleFiles = m_staleFiles.staleFilesFound(
            walk, staleFilesReader, request.customRoots, request.minStaleFileBytes,
            request.staleDaysThreshold, request.referenceDate, request.staleFilesStop);
        staleFiles.scanDuration = double(clock.nsecsElapsed()) / 1e9;
        receivers.staleFiles(std::move(staleFiles));
        receivers.systemData(
            m_systemData.systemDataCulpritsFound(walk, installersReader, request.minInstallerBytes,
                                                 request.minCacheFolderBytes, request.systemDataStop));
    });
}

} // namespace tovrel
