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
// to load.
QQuickWindow *loadMainWindow(QQmlApplicationEngine &engine, const MainWindowObjects &objects);

} // namespace tovrel
