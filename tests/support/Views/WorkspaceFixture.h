#pragma once

#include "Views/Workspace/WorkspaceController.h"
#include "support/AppStateFixture.h"
#include "support/Views/QmlScene.h"

#include <QList>

#include <memory>

namespace tovrel::test {

// A workspace controller over an application state of fakes, with a manual pause of its own for its
// timers.
class WorkspaceFixture : public AppStateFixture
{
protected:
    // The state, then the workspace over it, sized as the default window.
    void makeWorkspace();
    // The workspace view alone over the state, as a window of this size shows it.
    std::unique_ptr<QmlScene> showWorkspaceView(QSize size) const;

    UnusedAppsViewModel &apps() { return *state->unusedAppsViewModel(); }
    LargeFilesViewModel &largeFiles() { return *state->largeFilesViewModel(); }

    ManualPause workspacePause;
    std::unique_ptr<WorkspaceController> controller;
};

} // namespace tovrel::test
