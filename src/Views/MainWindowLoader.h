#pragma once

class QQmlApplicationEngine;
class QQuickWindow;

namespace tovrel {

// Loads the QML root into the engine and returns its window, or nullptr when it failed to load.
QQuickWindow *loadMainWindow(QQmlApplicationEngine &engine);

} // namespace tovrel
