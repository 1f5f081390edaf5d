#include "support/Views/WorkspaceFixture.h"

#include "support/QueuedEvents.h"

namespace tovrel::test {

void WorkspaceFixture::makeWorkspace()
{
    makeState();
    controller = std::make_unique<WorkspaceController>(workspacePause.pause());
    controller->setAppState(state.get());
    controller->setSize({1200, 780});
}

} // namespace tovrel::test
