#pragma once

namespace tovrel {

// Whether a window of the application shows: a top-level window that is visible and not minimised.
// Live monitoring samples only then.
bool isAnyApplicationWindowShowing();

} // namespace tovrel
