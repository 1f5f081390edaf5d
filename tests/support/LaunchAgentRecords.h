#pragma once

#include "Models/LaunchAgentItem.h"

namespace tovrel::test {

// One of the user's own launch agents as the service lists it: its property list
// "/home/ann/Library/LaunchAgents/<label>.plist" is also its id; not loaded, no start flags.
LaunchAgentItem userLaunchAgent(const char *label);

} // namespace tovrel::test
