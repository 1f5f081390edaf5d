#include "Views/Workspace/MainWindowLoader.h"

#include "App/AppCommands.h"
#include "App/AppState.h"
#include "App/AppUpdater.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>

#include <chrono>

namespace tovrel {

namespace {

// A window kept from drawing (hidden at start) holds the scans back no longer than this.
constexpr std::chrono::milliseconds firstFrameWait{3000};

} // namespace

QQuickWindow *loadMainWindow(QQmlApplicationEngine &engine, const MainWindowObjects &objects)
{
    engine.setInitialProperties({
        {QStringLiteral("appState"), QVariant::fromValue(objects.appState)},
        {QStringLiteral("updater"), QVariant::fromValue(objects.updater)},
        {QStringLiteral("commands"), QVariant::fromValue(objects.commands)},
    });
    engine.load(QUrl(QStringLiteral("qrc:/Tovrel/Main.qml")));
    const auto roots = engine.rootObjects();
    QQuickWindow *window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.constFirst());
    if (window && objects.appState) {
        // Drawn on the render thread; the state hears of it on its own.
        QObject::connect(window, &QQuickWindow::frameSwapped, objects.appState,
                         &AppState::noteFirstFrameDrawn, Qt::SingleShotConnection);
        QTimer::singleShot(firstFrameWait, objects.appState, &AppState::noteFirstFrameDrawn);
    }
    return window;
}

} // namespace tovrel
