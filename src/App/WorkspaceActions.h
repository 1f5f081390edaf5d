#pragma once

#include "Models/NavigationSection.h"

#include <functional>

namespace tovrel {

// What the workspace offers the menu commands, published while it is shown and no removal waits for
// confirmation (AppCommands::publishWorkspaceActions).
struct WorkspaceActions
{
    // Opens a section as its dock button does.
    std::function<void(NavigationSection)> open;
    // Starts a full scan.
    std::function<void()> scan;
    // Puts back the most recent removal; empty while there is nothing to put back.
    std::function<void()> putBack;
};

} // namespace tovrel
