/*
 * Filters and sorts one sample of processes for the table, and cuts short ranked lists from
 * processes and groups. Callers pass lists in and get new ones back; nothing is kept between
 * calls. The table goes through matches and then comesBefore, while the leaderboards share
 * topByDescending, which is told by a member pointer which field to rank by. Both routes end in a
 * stable sort, so the input's order settles whatever the comparison leaves equal.
 */
#include "ViewModels/ProcessTables.h"

#include "Models/ShownName.h"
#include "Platform/NameCollator.h"

#include <algorithm>

namespace tovrel::ProcessTables {

namespace {

// The query must arrive trimmed and lower-cased, as only the process's side is lower-cased here.
// The pid is compared as text, so 12 finds 12, 312 and 1204.
bool matches(const ProcessItem &process, const QString &query)
{
    return ShownName::matches(process.name, query) || ShownName::matches(process.groupName, query) ||
           process.plainEnglishRole.toLower().contains(query) ||
           (process.bundleIdentifier && process.bundleIdentifier->toLower().contains(query)) ||
           QString::number(process.pid).contains(query);
}

// "Comes before" for one order and direction; the tie rules hold in both directions.
bool comesBefore(const ProcessItem &left, const ProcessItem &right, ProcessSortOption sort, bool ascending)
{
    switch (sort) {
    case ProcessSortOption::cpu:
        if (left.cpuPercent != right.cpuPercent) {
            return ascending ? left.cpuPercent < right.cpuPercent : left.cpuPercent > right.cpuPercent;
        }
        // Larger memory wins a tie even when ascending: at equal processor use, 80 MB comes before
        // 50 MB either way.
        return left.memoryBytes > right.memoryBytes;
    case ProcessSortOption::memory:
        return ascending ? left.memoryBytes < right.memoryBytes : left.memoryBytes > right.memoryBytes;
    case ProcessSortOption::name: {
        const int order = NameCollator::compare(left.name, right.name);
        // Equal names give 0, which is false both ways, as a strict ordering needs.
        return ascending ? order < 0 : order > 0;
    }
    case ProcessSortOption::pid:
        return ascending ? left.pid < right.pid : left.pid > right.pid;
    case ProcessSortOption::state:
        if (left.isUnresponsiveSuspected != right.isUnresponsiveSuspected) {
            // The flags differ here, so ascending lists the process without the flag first.
            return ascending ? right.isUnresponsiveSuspected : left.isUnresponsiveSuspected;
        }
        return left.cpuPercent > right.cpuPercent;
    }
    return false;
}

template <typename Record, typename Value>
QList<Record> topByDescending(QList<Record> records, Value Record::*field)
{
    std::stable_sort(records.begin(), records.end(),
                     [field](const Record &left, const Record &right) { return left.*field > right.*field; });
    // Without this test, resize would pad a shorter list with empty records up to eight.
    if (records.size() > leaderboardSize) {
        records.resize(leaderboardSize);
    }
    return records;
}

} // namespace

QList<ProcessItem> filteredProcesses(const QList<ProcessItem> &processes, const QString &searchText,
                                     ProcessSortOption sort, bool ascending)
{
    const QString query = searchText.trimmed().toLower();
    QList<ProcessItem> kept;
    if (query.isEmpty()) {
        kept = processes;
    } else {
        std::copy_if(processes.cbegin(), processes.cend(), std::back_inserter(kept),
                     [&query](const ProcessItem &process) { return matches(process, query); });
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [sort, ascending](const ProcessItem &left, const ProcessItem &right) {
                         return comesBefore(left, right, sort, ascending);
                     });
    return kept;
}

QList<ProcessGroupItem> topCPUAppGroups(const QList<ProcessGroupItem> &groups)
{
    return topByDescending(groups, &ProcessGroupItem::totalCPUPercent);
}

QList<ProcessGroupItem> topRAMAppGroups(const QList<ProcessGroupItem> &groups)
{
    return topByDescending(groups, &ProcessGroupItem::totalMemoryBytes);
}

QList<ProcessItem> topRAMProcesses(QList<ProcessItem> processes)
{
    // Dropped before the cut, so the next process moves up and the list can still fill all its
    // places.
    processes.removeIf([](const ProcessItem &process) { return process.isThisProgram(); });
    return topByDescending(std::move(processes), &ProcessItem::memoryBytes);
}

quint64 totalAttributedProcessRAMBytes(const QList<ProcessGroupItem> &groups)
{
    quint64 total = 0;
    for (const ProcessGroupItem &group : groups) {
        total += group.totalMemoryBytes;
    }
    return total;
}

} // namespace tovrel::ProcessTables
