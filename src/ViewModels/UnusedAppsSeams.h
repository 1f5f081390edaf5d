#pragma once

#include "Models/InstalledAppItem.h"
#include "Models/LeftoverItem.h"
#include "Models/TrashOperationResult.h"
#include "Services/Safety/AppRemovalPlan.h"
#include "Services/Safety/PathSafetyGuard.h"
#include "ViewModels/Seam.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <stop_token>

namespace tovrel {

// The services of the unused-apps view model, as it reaches them. A stopped scan or leftover search
// answers what its service gives for a stopped task (nothing, or what was found so far); a removal is
// never stopped.
struct UnusedAppsSeams
{
    Seam<QList<InstalledAppItem>, std::stop_token> scanInstalledApps;
    Seam<QList<LeftoverItem>, InstalledAppItem, std::stop_token> findLeftovers;
    // The leftovers of a list found earlier that are still on disk, for a removal prepared from it.
    Seam<QList<LeftoverItem>, QList<LeftoverItem>> keepExistingLeftovers;
    // The leftovers of many applications at once, each under its id, reading the library once.
    Seam<QHash<QString, QList<LeftoverItem>>, QList<InstalledAppItem>, std::stop_token> findLeftoversOfEach;
    // Carries out the plans, less the excluded locations, through the trash service.
    Seam<TrashOperationResult, QList<AppRemovalPlan>, QSet<QString>> executeRemovalPlans;

    // The application scanner, leftover matcher and trash service of the guard's home and application
    // folders, each run on the global thread pool over its own copy.
    static UnusedAppsSeams live(const PathSafetyGuard &guard = PathSafetyGuard());
};

// The leftovers that still exist, in order; a link counts as itself, wherever it leads.
QList<LeftoverItem> existingLeftovers(QList<LeftoverItem> leftovers);

} // namespace tovrel
