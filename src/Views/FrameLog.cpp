#include "Views/FrameLog.h"

#include <QQuickWindow>

#include <cstdio>

namespace tovrel {

void logFramesWhenAsked(QQuickWindow &window)
{
    if (qEnvironmentVariableIsEmpty("TOVREL_FRAME_LOG")) {
        return;
    }
    // Emitted on the render thread where there is one; standard error is unbuffered.
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window, [] { std::fputs("frame\n", stderr); },
        Qt::DirectConnection);
}

} // namespace tovrel
