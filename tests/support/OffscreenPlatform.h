#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace tovrel::test {

// Test executables run without a display, also when CTest lists their tests: unless a platform is
// chosen in the environment, they take the offscreen one. Call before the application object exists.
inline void chooseOffscreenPlatformUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
}

} // namespace tovrel::test
