#pragma once

#include "Models/ProcessGroupItem.h"
#include "Models/ProcessItem.h"

#include <QList>
#include <QString>

#include <optional>

// How the process monitor names, explains and gathers the processes of one sample.
namespace tovrel::ProcessGrouping {

// The application or process family a process belongs to; the first rule that applies wins.
QString deriveGroupName(const QString &displayName, const QString &executablePath,
                        const std::optional<QString> &bundleURL);

// One sentence on what the process does; the display name takes no part in the choice.
QString plainEnglishRole(const QString &groupName, const QString &displayName, const QString &executablePath);

// The processes (ordered by processor use, highest first) gathered by group name, with totals, the
// primary process and the members the user may quit; the groups with the most memory come first. This
// program's own process belongs to no group.
QList<ProcessGroupItem> buildProcessGroups(const QList<ProcessItem> &processes);

} // namespace tovrel::ProcessGrouping
