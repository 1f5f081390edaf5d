#pragma once

#include "support/Views/ScreenshotPages.h"

#include <QList>

namespace tovrel::test {

// The activity sheet open over a window (at its default and its smallest size), the whole page at its
// full height, each alert and the paused header, on the Speed sample, and the sheet and the page live.
QList<ScreenshotPage> activityScreenshotPages();

} // namespace tovrel::test
