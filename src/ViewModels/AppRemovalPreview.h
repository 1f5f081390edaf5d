#pragma once

#include "Models/InstalledAppItem.h"
#include "Models/LeftoverItem.h"
#include "Services/Safety/AppRemovalPlan.h"
#include "ViewModels/PlannedTrashPreviewItem.h"

#include <QHash>
#include <QList>
#include <QString>

namespace tovrel {

// The removal of the applications ticked in the Apps section: one plan per application (its bundle,
// then every leftover found for it) and the confirmation panel's lines in the same order.
struct AppRemovalPreview
{
    QList<PlannedTrashPreviewItem> lines;
    QList<AppRemovalPlan> plans;

    // `leftoversByID` holds each application's leftovers under its id; one without an entry has none.
    static AppRemovalPreview build(const QList<InstalledAppItem> &apps,
                                   const QHash<QString, QList<LeftoverItem>> &leftoversByID);
};

} // namespace tovrel
