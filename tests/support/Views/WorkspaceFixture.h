#pragma once

#include "Views/WorkspaceController.h"
#include "support/AppStateFixture.h"

#include <QList>

#include <memory>

namespace tovrel::test {

// A workspace controller over an application state of fakes, with a manual pause of its own for its
// timers, and what it removes already found and selected in the view models.
class WorkspaceFixture : public AppStateFixture
{
protected:
    // The state, then the workspace over it, sized as the default window.
    void makeWorkspace();

    UnusedAppsViewModel &apps() { return *state->unusedAppsViewModel(); }
    LargeFilesViewModel &largeFiles() { return *state->largeFilesViewModel(); }

    // System Data found as a scan publishes it (selected but old installers and backups), on its tab.
    void publishJunk(const QList<SystemDataItem> &items);
    // Old files found and every one selected, on the old-files tab.
    void publishOldFiles(const QList<StaleFileItem> &files);
    // Applications found and ticked for removal; each one's leftovers are `leftoversOfEach`.
    void publishApps(const QList<InstalledAppItem> &found, const QList<LeftoverItem> &leftoversOfEach = {});

    ManualPause workspacePause;
    std::unique_ptr<WorkspaceController> controller;
};

} // namespace tovrel::test
