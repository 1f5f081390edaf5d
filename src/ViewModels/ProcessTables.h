#pragma once

#include "Models/ProcessGroupItem.h"
#include "Models/ProcessItem.h"
#include "ViewModels/ProcessSortOption.h"

#include <QList>
#include <QString>

// The process table and the leaderboards of the activity sheet, computed from one sample. Every order
// is stable: what compares equal keeps the sample's order (processor use, highest first, for processes;
// memory, largest first, for groups).
namespace tovrel::ProcessTables {

inline constexpr qsizetype leaderboardSize = 8;

// The processes whose lower-cased name, group name, role or bundle identifier, or whose pid in decimal,
// contains the search text (trimmed of white space and line breaks, lower-cased; all of them when it is
// empty), sorted by `sort` in the given direction. The executable path is not searched.
QList<ProcessItem> filteredProcesses(const QList<ProcessItem> &processes, const QString &searchText,
                                     ProcessSortOption sort, bool ascending);

QList<ProcessGroupItem> topCPUAppGroups(const QList<ProcessGroupItem> &groups);
QList<ProcessGroupItem> topRAMAppGroups(const QList<ProcessGroupItem> &groups);
// The processes with the most memory; this program's own is not one the user is pointed to.
QList<ProcessItem> topRAMProcesses(QList<ProcessItem> processes);

quint64 totalAttributedProcessRAMBytes(const QList<ProcessGroupItem> &groups);

} // namespace tovrel::ProcessTables
