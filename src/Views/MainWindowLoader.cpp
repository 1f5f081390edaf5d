#include "Views/MainWindowLoader.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QUrl>

namespace tovrel {

QQuickWindow *loadMainWindow(QQmlApplicationEngine &engine)
{
    engine.load(QUrl(QStringLiteral("qrc:/Tovrel/Main.qml")));
    const auto roots = engine.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.constFirst());
}

} // namespace tovrel
