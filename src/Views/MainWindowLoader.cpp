#include "Views/MainWindowLoader.h"

#include "App/AppCommands.h"
#include "App/AppState.h"
#include "App/AppUpdater.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QUrl>

namespace tovrel {

QQuickWindow *loadMainWindow(QQmlApplicationEngine &engine, const MainWindowObjects &objects)
{
    engine.setInitialProperties({
        {QStringLiteral("appState"), QVariant::fromValue(objects.appState)},
        {QStringLiteral("updater"), QVariant::fromValue(objects.updater)},
        {QStringLiteral("commands"), QVariant::fromValue(objects.commands)},
    });
    engine.load(QUrl(QStringLiteral("qrc:/Tovrel/Main.qml")));
    const auto roots = engine.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.constFirst());
}

} // namespace tovrel
