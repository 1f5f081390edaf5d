#include "Services/Safety/AppRemovalPlan.h"

namespace tovrel {

TrashOperationResult AppRemovalPlan::execute(const QList<AppRemovalPlan> &plans,
                                             const QSet<QString> &excluding, const MoveOperation &move)
{
    TrashOperationResult total;
    for (const AppRemovalPlan &plan : plans) {
        QList<TrashOperationItem> leftovers;
        for (const TrashOperationItem &leftover : plan.leftovers) {
            if (!excluding.contains(leftover.url))
                leftovers.append(leftover);
        }

        if (excluding.contains(plan.bundle.url)) {
            total = std::move(total) + move(leftovers);
            continue;
        }
        TrashOperationResult bundleResult = move({plan.bundle});
        if (!bundleResult.failures.isEmpty()) {
            total = std::move(total) + bundleResult;
            continue;
        }
        TrashOperationResult planResult = std::move(bundleResult) + move(leftovers);
        total = std::move(total) + planResult;
    }
    return total;
}

} // namespace tovrel
