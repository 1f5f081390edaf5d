#pragma once

#include "Services/Files/DuplicateFileScannerService.h"
#include "Services/Files/StaleFileScannerService.h"
#include "Services/Files/SystemDataBreakdownService.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <stop_token>

namespace tovrel {

// The old-files, duplicate and System Data scans of one home folder run together: the user folders are
// walked once and each scan reads that walk by its own rules, so each gives what it gives alone.
class UserFolderScans
{
public:
    // The three scans' settings, as each takes them alone, with a stop token each.
    struct Request
    {
        QStringList customRoots;
        qint64 minStaleFileBytes = 0;
        qint64 staleDaysThreshold = 0;
        QDateTime referenceDate;
        std::stop_token staleFilesStop;
        qint64 minDuplicateBytes = 0;
        std::stop_token duplicatesStop;
        qint64 minInstallerBytes = 0;
        qint64 minCacheFolderBytes = 0;
        std::stop_token systemDataStop;
    };
    // Each is handed its scan's result once that scan is over, on a scan thread.
    struct Receivers
    {
        std::function<void(StaleScanResult)> staleFiles;
        std::function<void(QList<DuplicateFileGroup>)> duplicates;
        std::function<void(QList<SystemDataItem>)> systemData;
    };

    // The three of the same home folder; the walk opens folders as the old-files scanner does.
    UserFolderScans(StaleFileScannerService staleFiles, DuplicateFileScannerService duplicates,
                    SystemDataBreakdownService systemData);

    // Returns once every receiver has been called. The walk goes on while any scan does; a stopped scan
    // gives what it gives stopped alone.
    void scan(const Request &request, const Receivers &receivers) const;

private:
    StaleFileScannerService m_staleFiles;
    DuplicateFileScannerService m_duplicates;
    SystemDataBreakdownService m_systemData;
};

} // namespace tovrel
