#pragma once

#include "Models/TrashOperationResult.h"
#include "Services/Safety/TrashOperationItem.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace tovrel {

// One application's removal: its bundle and the leftovers it spread through the user's library.
struct AppRemovalPlan
{
    TrashOperationItem bundle; // judged as an application bundle, with its bundle identifier
    QList<TrashOperationItem> leftovers;

    using MoveOperation = std::function<TrashOperationResult(const QList<TrashOperationItem> &)>;

    // Carries out the plans in order. Leftovers never go while their application stays: a plan's
    // leftovers move only after its bundle moved without failure, or alone when the user unticked
    // the bundle. `excluding` holds the unticked paths, compared exactly with each item's url.
    static TrashOperationResult execute(const QList<AppRemovalPlan> &plans, const QSet<QString> &excluding,
                                        const MoveOperation &move);
};

} // namespace tovrel
