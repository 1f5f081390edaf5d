#pragma once

#include "support/Views/ScreenshotPages.h"

#include <QList>

namespace tovrel::test {

// The screenshot pages of the Apps, Files and Junk pages: each page alone on the glass ground, its
// application state over fakes whose findings lie in a sample home in a temporary folder.
QList<ScreenshotPage> cleanupScreenshotPages();

} // namespace tovrel::test
