#include "Views/Desktop/WindowVisibility.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

namespace tovrel {

bool isAnyApplicationWindowShowing()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWindow *window) {
        return window->isVisible() && window->visibility() != QWindow::Minimized;
    });
}

} // namespace tovrel
