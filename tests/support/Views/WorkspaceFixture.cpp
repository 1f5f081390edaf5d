/*
 * Puts a workspace controller, or the workspace view alone, over the state of fakes that the base
 * fixture makes.
 */
#include "support/Views/WorkspaceFixture.h"

#include "support/QueuedEvents.h"

namespace tovrel::test {

void WorkspaceFixture::makeWorkspace()
{
    // The state comes first because the controller is handed its raw pointer below.
    makeState();
    controller = std::make_unique<WorkspaceController>(workspacePause.pause());
    controller->setAppState(state.get());
    controller->setSize({1200, 780});
}

// The size goes to both the window and the root item.
std::unique_ptr<QmlScene> WorkspaceFixture::showWorkspaceView(QSize size) const
{
    return std::make_unique<QmlScene>(QUrl(QStringLiteral("qrc:/Tovrel/Workspace/WorkspaceView.qml")), size,
                                      QVariantMap{{"width", size.width()},
                                                  {"height", size.height()},
                                                  {"appState", QVariant::fromValue(state.get())}});
}

} // namespace tovrel::test
