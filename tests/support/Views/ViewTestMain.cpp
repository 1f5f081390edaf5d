#include "Views/ViewEnvironment.h"
#include "support/OffscreenPlatform.h"
#include "support/Views/GuardClock.h"

#include <QGuiApplication>
#include <QtQml/QQmlExtensionPlugin>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(TovrelPlugin)

int main(int argc, char **argv)
{
    // Full motion unless a test asks otherwise, whatever the desktop of the machine says.
    if (!qEnvironmentVariableIsSet("TOVREL_REDUCE_MOTION")) {
        qputenv("TOVREL_REDUCE_MOTION", "0");
    }
    tovrel::test::chooseOffscreenPlatformUnlessSet();
    QGuiApplication application(argc, argv);
    tovrel::ViewEnvironment::prepareApplication();
    tovrel::test::useHurriedGuardClock();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
