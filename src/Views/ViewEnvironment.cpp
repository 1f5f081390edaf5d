#include "Views/ViewEnvironment.h"

#include "Views/Components/FileIconProvider.h"
#include "Views/Components/FileIcons.h"
#include "Views/Theme/FontFamilies.h"

#include <QQmlEngine>
#include <QQuickStyle>

namespace tovrel::ViewEnvironment {

void prepareApplication()
{
    // Our controls are styled over Basic; elsewhere Linux would pick Fusion.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    FontFamilies::applyToApplication();
    FileIcons::prepareIconTheme();
}

void prepareEngine(QQmlEngine &engine)
{
    // The module lives in the resources at qrc:/Tovrel; QML loaded from elsewhere imports it from there.
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.addImageProvider(FileIcons::providerName(), new FileIconProvider);
}

} // namespace tovrel::ViewEnvironment
