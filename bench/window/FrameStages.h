#pragma once

#include <QQuickWindow>

#include <functional>

namespace tovrel::bench {

// Where the time of one change goes, in milliseconds from the change, up to the first frame the window
// draws after it. A stage the window did not go through reads −1.
struct FrameStages
{
    qint64 idle = -1;      // the main thread first waits for events again: the change's own work
    qint64 requested = -1; // the next frame starts on the main thread
    qint64 polished = -1;  // its items are laid out
    qint64 synced = -1;    // the scene graph took their state (render thread, the main thread waiting)
    qint64 swapped = -1;   // the frame is drawn and shown
    // The main thread's processor time up to `idle`, microseconds: on a busy machine the change's wall
    // time also counts the waits for a core.
    qint64 changeProcessorUs = -1;

    // Main-thread milliseconds: the change, then laying out and handing over the next frame.
    qint64 mainThread() const;
};

// Calls `then` with the stages of the window's next frame after now. Call it on the main thread just
// before the change.
void timeFrameStages(QQuickWindow *window, std::function<void(const FrameStages &)> then);

// One line, tab-separated: the figure, the number of items, then milliseconds: main thread in all,
// the change itself, the processor time of the change (to a tenth), laying out, handing over, drawing
// (render thread), and from the change to the frame.
void reportStages(const QString &figure, int items, const FrameStages &stages);
// The header of those lines.
void reportStagesHeader();

} // namespace tovrel::bench
