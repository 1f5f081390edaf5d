#pragma once

#include "App/AppCommands.h"
#include "App/AppState.h"
#include "App/AppUpdater.h"
#include "Views/Desktop/DesktopServicesLinkOpener.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <functional>
#include <memory>

namespace tovrel::bench {

// Milliseconds since the kernel started this process (its start time has the clock tick's resolution).
qint64 sinceProcessStart();

// Prints one figure a line on standard output: its name, its value and, if given, what it was taken of.
void report(const QString &figure, qint64 value, const QString &what = {});

// Calls `then` with the time from `from` (since the process started) to the window's next frame.
void timeNextFrame(QQuickWindow *window, qint64 from, std::function<void(qint64)> then);

// The main window as the program shows it, on the live application state of $HOME. Call after the
// application object exists.
class BenchWindow
{
public:
    // Names the application as the program does and prepares its views; call once the application
    // object exists, before a BenchWindow is made.
    static void prepareApplication();

    BenchWindow();

    AppState &state() { return *m_state; }
    // None when the window could not be loaded.
    QQuickWindow *window() const { return m_window; }

private:
    std::unique_ptr<AppState> m_state;
    AppUpdater m_updater;
    DesktopServicesLinkOpener m_browser;
    AppCommands m_commands;
    QQmlApplicationEngine m_engine;
    QQuickWindow *m_window = nullptr;
};

} // namespace tovrel::bench
