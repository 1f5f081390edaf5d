#pragma once

#include <QtGlobal>

namespace tovrel {

class LargeFilesViewModel;
class UnusedAppsViewModel;

// What the Home total and the dock badges count, all alike: old files unused for three months, every
// extra copy of a duplicate, every System Data item but device backups, and unprotected applications
// unused for three months, ticked or not.
struct ReclaimableTotals
{
    // Each location once; a location on two lists counts with the later list's size, in the order old
    // files, extra copies, junk, applications.
    qint64 homeBytes = 0;
    // Each 0 while a scan behind it runs.
    qint64 junkBadgeBytes = 0;
    qint64 appsBadgeBytes = 0;
    qint64 filesBadgeBytes = 0;

    bool operator==(const ReclaimableTotals &) const = default;

    // The totals of the lists as they stand now.
    static ReclaimableTotals of(const LargeFilesViewModel &files, const UnusedAppsViewModel &apps);
};

} // namespace tovrel
