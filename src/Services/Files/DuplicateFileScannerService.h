#pragma once

#include "Models/DuplicateFileGroup.h"
#include "Platform/FileDigest.h"
#include "Services/Files/DuplicateFileCandidate.h"
#include "Services/Files/UserFolderWalk.h"
#include "Services/Safety/PathSafetyGuard.h"

#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stop_token>

namespace tovrel {

// Finds files with identical contents in the user's own folders: equal sizes first, then equal digests
// of the first 65,536 bytes, then equal whole contents, compared byte for byte; each group is named by the
// SHA-256 digest of its contents.
class DuplicateFileScannerService
{
public:
    static constexpr qint64 partialDigestBytes = 65'536;

    // Without a guard, the guard of the given home folder with the other defaults is used. The read
    // function stands in for the system's in tests.
    explicit DuplicateFileScannerService(const QString &homeDirectory = QDir::homePath(),
                                         std::optional<PathSafetyGuard> safetyGuard = std::nullopt,
                                         FileDigest::ReadFunction read = {});

    const QString &homeDirectory() const { return m_homeDirectory; }
    QStringList defaultScanRoots() const;

    // Groups with the most reclaimable bytes first, then the larger file size first; groups equal in both
    // keep the order in which the walk found their files. A stopped scan answers an empty list. Given a
    // place, it is set to what the scan skipped: folders and entries the walk could not read, and files
    // that could not be opened or read for their contents.
    QList<DuplicateFileGroup> scanDuplicates(const QStringList &customRoots, qint64 minSizeBytes,
                                             std::stop_token stop = {}, qint64 *skippedCount = nullptr) const;

    // The scan in two halves, for a walk of the user folders shared with other scans: the files it keeps
    // from that walk, then the groups it finds among the ones its reader kept (none unless the walk
    // finished).
    static UserFolderWalk::Reader duplicateReader(qint64 minSizeBytes);
    QList<DuplicateFileGroup> duplicatesFound(const UserFolderWalk::Found &walk, int reader,
                                              const QStringList &customRoots, std::stop_token stop = {},
                                              qint64 *skippedCount = nullptr) const;

    // The copy most likely to be the original first: a name without a copy mark, then the shorter name,
    // then the earlier modification date (a missing date last), then the walk's order.
    static QList<DuplicateFileCopy> rankOriginalFirst(const QList<DuplicateFileCandidate> &candidates,
                                                      qint64 sizeBytes);

private:
    class Scan;

    // "Report copy", "Report copy 2", "Report (2)", "holiday-2019"; the name without its extension.
    static bool looksLikeDuplicateSuffix(const QString &baseName);

    QString m_homeDirectory;
    PathSafetyGuard m_safetyGuard;
    FileDigest::ReadFunction m_read;
};

} // namespace tovrel
