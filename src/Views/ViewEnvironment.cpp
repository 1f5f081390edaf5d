#include "Views/ViewEnvironment.h"

#include "Views/Components/FileIconProvider.h"
#include "Views/Components/FileIcons.h"
#include "Views/Components/FocusOrigin.h"
#include "Views/Components/FocusedButtonKeys.h"
#include "Views/Removal/FlightIcons.h"
#include "Views/Theme/FontFamilies.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QtGlobal>

namespace tovrel::ViewEnvironment {

void prepareApplication()
{
    // The interface is flat, so a depth and a stencil buffer change nothing it draws, yet a software
    // renderer clears both on every frame: about a fifth of the cost of a frame. Nothing clips along a
    // turned edge, the one thing Qt Quick would need the stencil for. A user's own setting stands.
    for (const char *const variable : {"QSG_NO_DEPTH_BUFFER", "QSG_NO_STENCIL_BUFFER"}) {
        if (!qEnvironmentVariableIsSet(variable)) {
            qputenv(variable, "1");
        }
    }
    // Our controls are styled over Basic; elsewhere Linux would pick Fusion.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    FontFamilies::applyToApplication();
    FileIcons::prepareIconTheme();
    FocusedButtonKeys::install();
    FocusOrigin::instance();
}

void prepareEngine(QQmlEngine &engine)
{
    // The module lives in the resources at qrc:/Tovrel; QML loaded from elsewhere imports it from there.
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.addImageProvider(FileIcons::providerName(), new FileIconProvider);
    engine.addImageProvider(FlightIcons::providerName(), new FlightIconProvider);
}

} // namespace tovrel::ViewEnvironment
