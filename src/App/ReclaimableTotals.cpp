#include "App/ReclaimableTotals.h"

#include "ViewModels/LargeFilesViewModel.h"
#include "ViewModels/UnusedAppsViewModel.h"

#include <QHash>

#include <limits>

namespace tovrel {

namespace {

// Real sizes stay far below the 64-bit range; a sum beyond it stops at the largest count.
qint64 addBytes(qint64 total, qint64 bytes)
{
    qint64 sum = 0;
    if (qAddOverflow(total, bytes, &sum)) {
        return bytes > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    }
    return sum;
}

template <typename Record> qint64 totalBytes(const QList<Record> &records)
{
    qint64 total = 0;
    for (const Record &record : records) {
        total = addBytes(total, record.sizeBytes);
    }
    return total;
}

template <typename Record> void enterSizes(QHash<QString, qint64> &sizes, const QList<Record> &records)
{
    for (const Record &record : records) {
        sizes.insert(record.url, record.sizeBytes);
    }
}

} // namespace

ReclaimableTotals ReclaimableTotals::of(const LargeFilesViewModel &files, const UnusedAppsViewModel &apps)
{
    const QList<StaleFileItem> oldFiles = files.staleFiles(UnusedAge::threeMonths);
    const QList<DuplicateFileCopy> extraCopies = files.extraCopies();
    const QList<SystemDataItem> junk = files.junkItems();
    const QList<InstalledAppItem> unusedApps = apps.unusedApps(UnusedAge::threeMonths);

    QHash<QString, qint64> sizes;
    enterSizes(sizes, oldFiles);
    enterSizes(sizes, extraCopies);
    enterSizes(sizes, junk);
    enterSizes(sizes, unusedApps);
    qint64 home = 0;
    for (const qint64 bytes : std::as_const(sizes)) {
        home = addBytes(home, bytes);
    }

    ReclaimableTotals totals;
    totals.homeBytes = home;
    if (!files.isScanningSystemData()) {
        totals.junkBadgeBytes = totalBytes(junk);
    }
    if (!apps.isScanningApps()) {
        totals.appsBadgeBytes = totalBytes(unusedApps);
    }
    if (!files.isScanningStale() && !files.isScanningDuplicates()) {
        totals.filesBadgeBytes = addBytes(totalBytes(oldFiles), totalBytes(extraCopies));
    }
    return totals;
}

} // namespace tovrel
