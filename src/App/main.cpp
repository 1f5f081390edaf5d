#include "Platform/SystemTimeZone.h"
#include "Views/MainWindowLoader.h"
#include "Views/ViewEnvironment.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(TovrelPlugin)

int main(int argc, char *argv[])
{
    tovrel::SystemTimeZone::keepForThisRun();
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tovrel"));
    QGuiApplication::setOrganizationName(QStringLiteral("Tovrel"));

    tovrel::ViewEnvironment::prepareApplication();

    QQmlApplicationEngine engine;
    tovrel::ViewEnvironment::prepareEngine(engine);
    if (!tovrel::loadMainWindow(engine))
        return 1;
    return QGuiApplication::exec();
}
