#include "Platform/SystemTimeZone.h"

#include <QByteArray>
#include <QtGlobal>

namespace tovrel::SystemTimeZone {

void keepForThisRun()
{
    // An empty TZ means UTC to the C library, so only an unset one is replaced.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
}

} // namespace tovrel::SystemTimeZone
