#pragma once

class QQuickWindow;

namespace tovrel {

// For the idle benchmark: with TOVREL_FRAME_LOG set, every frame the window puts on screen writes the
// line "frame" to standard error, so a script counts frames without waking the program.
void logFramesWhenAsked(QQuickWindow &window);

} // namespace tovrel
