#pragma once

#include "Models/DuplicateFileCopy.h"
#include "Models/DuplicateFileGroup.h"
#include "Models/OfferedFile.h"
#include "Models/StaleFileItem.h"
#include "Models/SystemDataItem.h"
#include "Services/Safety/PathSafetyContext.h"
#include "Services/Safety/TrashOperationItem.h"
#include "ViewModels/PlannedTrashPreviewItem.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QUuid>

namespace tovrel {

// A reviewed removal of the large-files view model: the lines of the confirmation panel, largest first,
// and the one context under which every line is judged and moved.
struct FileTrashPlan
{
    QUuid id{};
    QList<PlannedTrashPreviewItem> items{};
    PathSafetyContext context{};
    // Every copy, as read, of each duplicate group that has a line: what stays behind is known only once
    // the user has confirmed the lines.
    QList<QList<OfferedFile>> copyGroups{};

    // One item to move per line, in line order, under the plan's context. A copy of a group the plan does
    // not take whole keeps the group's other copies to check before it goes.
    QList<TrashOperationItem> operations() const;

    // A new plan (new id, same context) without the lines whose path is listed: what the user confirmed.
    FileTrashPlan excluding(const QStringList &paths) const;
};

// The lines of a plan, one per item, largest first; items of equal size keep their list order. Old
// files are labelled with their days unused up to `now`.
QList<PlannedTrashPreviewItem> plannedLines(const QList<StaleFileItem> &files, const QDateTime &now);
QList<PlannedTrashPreviewItem> plannedLines(const QList<DuplicateFileCopy> &copies);
QList<PlannedTrashPreviewItem> plannedLines(const QList<SystemDataItem> &items);

// Every copy of each group with a selected copy, for a plan's `copyGroups`.
QList<QList<OfferedFile>> copyGroupsOfSelected(const QList<DuplicateFileGroup> &groups);

} // namespace tovrel
