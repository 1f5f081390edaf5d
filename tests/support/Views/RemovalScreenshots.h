#pragma once

#include "support/Views/ScreenshotPages.h"

#include <QList>

namespace tovrel::test {

// The screenshot pages of the removal flow in the root view: the confirmation panel in its states, the
// messages after a move and a put back, the lone "Put back", and icons flying into the bin. Each page's
// state is over fakes; once the window is up, the page drives its workspace to the moment it shows.
QList<ScreenshotPage> removalScreenshotPages();

} // namespace tovrel::test
