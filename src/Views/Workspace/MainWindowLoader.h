#pragma once

class QQmlApplicationEngine;
class QQuickWindow;

namespace tovrel {

class AppCommands;
class AppState;
class AppUpdater;

// The objects of the run that the main window is built with; they must outlive the engine's windows.
struct MainWindowObjects
{
    AppState *appState = nullptr;
    AppUpdater *updater = nullptr;
    AppCommands *commands = nullptr;
};

// Loads the QML root with the objects into the engine and returns its window, or nullptr when it failed
// to load. The state's scans start once the window has drawn its first frame.
QQuickWindow *loadMainWindow(QQmlApplicationEngine &engine, const MainWindowObjects &objects);

} // namespace tovrel
