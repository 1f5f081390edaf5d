#pragma once

#include "support/Views/ScreenshotPages.h"

#include <QList>

namespace tovrel::test {

// The root view with its workspace, each page over an application state of fake services in a state
// of its own (Home ready, scanning, with a result or clean; each section), reduce motion on.
QList<ScreenshotPage> workspacePages();

} // namespace tovrel::test
