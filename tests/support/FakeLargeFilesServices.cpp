#include "support/FakeLargeFilesServices.h"

namespace tovrel::test {

LargeFilesSeams FakeLargeFilesServices::seams()
{
    LargeFilesSeams seams{.scanStaleFiles = staleFiles.seam(&calls, QStringLiteral("stale")),
                          .scanDuplicates = duplicates.seam(&calls, QStringLiteral("duplicates")),
                          .scanSystemDataCulprits = systemData.seam(&calls, QStringLiteral("systemData")),
                          .scanUserFolders = {},
                          .moveToTrash = moveToTrash.seam(&calls, QStringLiteral("move"))};
    // The three scans together are the three fakes asked in turn with the request's settings.
    seams.scanUserFolders = [stale = seams.scanStaleFiles, duplicates = seams.scanDuplicates,
                             systemData =
                                 seams.scanSystemDataCulprits](const UserFolderScans::Request &request) {
        return UserFolderScanFutures{
            stale(request.customRoots, request.minStaleFileBytes, request.staleDaysThreshold,
                  request.referenceDate, request.staleFilesStop),
            duplicates(request.customRoots, request.minDuplicateBytes, request.duplicatesStop),
            systemData(request.customRoots, request.minInstallerBytes, request.minCacheFolderBytes,
                       request.systemDataStop)};
    };
    return seams;
}

} // namespace tovrel::test
