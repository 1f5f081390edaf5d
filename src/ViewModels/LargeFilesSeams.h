#pragma once

#include "Models/DuplicateFileGroup.h"
#include "Models/StaleScanResult.h"
#include "Models/SystemDataItem.h"
#include "Models/TrashOperationResult.h"
#include "Services/Files/UserFolderScans.h"
#include "Services/Safety/TrashOperationItem.h"
#include "ViewModels/Seam.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <stop_token>

namespace tovrel {

// The three scans of a full scan, each finishing as soon as its own is over.
struct UserFolderScanFutures
{
    QFuture<StaleScanResult> staleFiles;
    QFuture<QList<DuplicateFileGroup>> duplicates;
    QFuture<QList<SystemDataItem>> systemData;
};

// The services of the large-files view model, as it reaches them. Each scan is handed the stop token of
// its task; a move is never stopped.
struct LargeFilesSeams
{
    // Extra roots, smallest size in bytes, days unused, reference date.
    Seam<StaleScanResult, QStringList, qint64, qint64, QDateTime, std::stop_token> scanStaleFiles;
    // Extra roots, smallest size in bytes.
    Seam<QList<DuplicateFileGroup>, QStringList, qint64, std::stop_token> scanDuplicates;
    // Extra roots, smallest installer and smallest cache folder in bytes.
    Seam<QList<SystemDataItem>, QStringList, qint64, qint64, std::stop_token> scanSystemDataCulprits;
    // The three together over one walk of the user folders, with the same results as each alone.
    std::function<UserFolderScanFutures(const UserFolderScans::Request &)> scanUserFolders;
    Seam<TrashOperationResult, QList<TrashOperationItem>> moveToTrash;

    // The three scanners of the given home folder, each with its own default guard, which run on the scan
    // threads, alone or together; and a trash service with its default guard, on the global thread pool.
    static LargeFilesSeams live(const QString &homeDirectory);
};

} // namespace tovrel
