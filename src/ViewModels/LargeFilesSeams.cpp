#include "ViewModels/LargeFilesSeams.h"

#include "Services/Files/DuplicateFileScannerService.h"
#include "Services/Files/StaleFileScannerService.h"
#include "Services/Files/SystemDataBreakdownService.h"
#include "Services/Safety/TrashService.h"

namespace tovrel {

LargeFilesSeams LargeFilesSeams::live(const QString &homeDirectory)
{
    const StaleFileScannerService staleFiles(homeDirectory);
    const DuplicateFileScannerService duplicates(homeDirectory);
    const SystemDataBreakdownService systemData(homeDirectory);
    const TrashService trash;
    return {
        .scanStaleFiles =
            onThreadPool([staleFiles](const QStringList &roots, qint64 minSizeBytes, qint64 staleDays,
                                      const QDateTime &referenceDate, std::stop_token stop) {
                return staleFiles.scanStaleFiles(roots, minSizeBytes, staleDays, referenceDate, stop);
            }),
        .scanDuplicates =
            onThreadPool([duplicates](const QStringList &roots, qint64 minSizeBytes, std::stop_token stop) {
                return duplicates.scanDuplicates(roots, minSizeBytes, stop);
            }),
        .scanSystemDataCulprits =
            onThreadPool([systemData](const QStringList &roots, qint64 minInstallerBytes,
                                      qint64 minCacheFolderBytes, std::stop_token stop) {
                return systemData.scanSystemDataCulprits(roots, minInstallerBytes, minCacheFolderBytes, stop);
            }),
        .moveToTrash = onThreadPool(
            [trash](const QList<TrashOperationItem> &items) { return trash.moveToTrash(items); }),
    };
}

} // namespace tovrel
