#pragma once

#include "support/Views/ScreenshotPages.h"

#include <QList>

namespace tovrel::test {

// The activity sheet open over a window (at its default and its smallest size), the whole page at its
// full height, each alert and the paused header, on the Speed sample, and the sheet and the page live;
// then the whole page with a full process table, its RAM board by PID and its agents tab, also of a
// home without agents.
QList<ScreenshotPage> activityScreenshotPages();

} // namespace tovrel::test
