#include "App/AppCommands.h"
#include "App/AppDelegate.h"
#include "App/AppUpdater.h"
#include "App/BuildSettings.h"
#include "App/LiveAppState.h"
#include "Platform/SystemTimeZone.h"
#include "Services/Safety/PathSafetyGuard.h"
#include "Views/Desktop/DesktopServicesLinkOpener.h"
#include "Views/Desktop/WindowVisibility.h"
#include "Views/FrameLog.h"
#include "Views/ViewEnvironment.h"
#include "Views/Workspace/MainWindowLoader.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(TovrelPlugin)

int main(int argc, char *argv[])
{
    using namespace tovrel;

    SystemTimeZone::keepForThisRun();
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tovrel"));
    QGuiApplication::setOrganizationName(QStringLiteral("Tovrel"));
    // The installed desktop entry and icon carry the program's own identifier, so the task bar finds
    // them; the icon is also compiled in for a window started from the build tree.
    QGuiApplication::setDesktopFileName(PathSafetyGuard::builtInSelfBundleIdentifier());
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/Tovrel/Glass/app-icon.svg")));

    ViewEnvironment::prepareApplication();

    const std::unique_ptr<AppState> appState =
        makeLiveAppState(QDir::homePath(), &isAnyApplicationWindowShowing);
    // No software-update framework exists on Linux.
    AppUpdater updater(std::make_unique<NullUpdateController>(), BuildSettings::updatePublicKey());
    DesktopServicesLinkOpener browser;
    AppCommands commands(
        updater, HelpLink::forBaseAddresses(BuildSettings::websiteURL(), BuildSettings::issueTrackerURL()),
        browser);
    AppDelegate delegate(application, appState.get());
    const WindowShowingWatcher windowShowing(
        [&appState] { appState->diagnosticsViewModel()->windowVisibilityChanged(); });

    QQmlApplicationEngine engine;
    ViewEnvironment::prepareEngine(engine);
    QQuickWindow *const window = loadMainWindow(engine, {appState.get(), &updater, &commands});
    if (!window)
        return 1;
    logFramesWhenAsked(*window);
    return QGuiApplication::exec();
}
