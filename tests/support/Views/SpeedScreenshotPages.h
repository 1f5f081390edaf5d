#pragma once

#include "support/Views/ScreenshotPages.h"

#include <QList>

namespace tovrel::test {

// The Speed section alone, in a window of its side column: each topic on the Speed sample, the
// processor topic with a row armed, and each topic live, sampling this machine with a temporary home
// holding two startup helpers.
QList<ScreenshotPage> speedScreenshotPages();

} // namespace tovrel::test
