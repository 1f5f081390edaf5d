/*
 * Builds the confirmation lines and the removal plans in one pass over the chosen applications.
 * Each bundle and leftover goes into both with the same URL and size, so what the panel shows
 * matches what is planned. An application with two leftovers yields three lines but one plan.
 */
#include "ViewModels/AppRemovalPreview.h"

namespace tovrel {

AppRemovalPreview AppRemovalPreview::build(const QList<InstalledAppItem> &apps,
                                           const QHash<QString, QList<LeftoverItem>> &leftoversByID)
{
    AppRemovalPreview preview;
    for (const InstalledAppItem &app : apps) {
        preview.lines.append(
            {QUuid::createUuid(), app.name, app.url, app.sizeBytes, rawValue(LeftoverCategory::appBundle)});
        AppRemovalPlan plan{{app.url, app.sizeBytes, AppUninstallerBundleContext{}, app.bundleIdentifier},
                            {}};
        // Every leftover found is planned; the panel's lines are where the user leaves one out.
        for (const LeftoverItem &leftover : leftoversByID.value(app.id)) {
            preview.lines.append({QUuid::createUuid(),
                                  app.name + QStringLiteral(" \u2014 ") + leftover.displayName, leftover.url,
                                  leftover.sizeBytes, rawValue(leftover.category)});
            plan.leftovers.append({leftover.url, leftover.sizeBytes,
                                   AppUninstallerLeftoverContext{leftover.category}, app.bundleIdentifier});
        }
        // Appended only after the leftovers are in, since the move gives up the local plan.
        preview.plans.append(std::move(plan));
    }
    return preview;
}

} // namespace tovrel
