/*
 * Answers whether a top-level window is really on screen, and tells a callback when that answer
 * may have changed. The watcher filters the events of the whole application; its callback gets no
 * verdict and has to ask again.
 */
#include "Views/Desktop/WindowVisibility.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

namespace tovrel {

bool isAnyApplicationWindowShowing()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWindow *window) {
        return window->isVisible() && window->isExposed() && window->visibility() != QWindow::Minimized;
    });
}

WindowShowingWatcher::WindowShowingWatcher(std::function<void()> changed, QObject *parent)
    : QObject(parent), m_changed(std::move(changed))
{
    QGuiApplication::instance()->installEventFilter(this);
}

bool WindowShowingWatcher::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Expose:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
        // Told once the window has taken the event and its state is the new one.
        if (watched->isWindowType()) {
            // With `this` as context, a call still queued is dropped when the watcher is
            // destroyed.
            QMetaObject::invokeMethod(
                this, [this] { m_changed(); }, Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    // False lets the event go on to its receiver; true would swallow it.
    return false;
}

} // namespace tovrel
