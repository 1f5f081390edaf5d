#include "Models/ProcessItem.h"

namespace tovrel {

QString ProcessItem::stateDescription() const
{
    if (isUnresponsiveSuspected) {
        return QStringLiteral("Not Responding");
    }
    if (stateCode.startsWith(QLatin1Char('T'))) {
        return QStringLiteral("Stopped");
    }
    if (stateCode.startsWith(QLatin1Char('Z'))) {
        return QStringLiteral("Exited");
    }
    if (stateCode.startsWith(QLatin1Char('U'))) {
        return QStringLiteral("Kernel Wait");
    }
    if (stateCode.startsWith(QLatin1Char('R'))) {
        return QStringLiteral("Running");
    }
    return QStringLiteral("Active");
}

bool ProcessItem::canUserQuit() const
{
    return !isKernelTask && !isProtectedSystemProcess && !stateCode.startsWith(QLatin1Char('Z')) &&
           programUID.has_value() && uid == *programUID && programPID.has_value() && !isThisProgram();
}

} // namespace tovrel
