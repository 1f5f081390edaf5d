#include "Models/LaunchAgentItem.h"

namespace tovrel {

QString LaunchAgentItem::statusLabel() const
{
    if (loadedPID) {
        return QStringLiteral("Running (PID ") + QString::number(*loadedPID) + QLatin1Char(')');
    }
    if (isDisabledInPlist) {
        return QStringLiteral("Disabled");
    }
    if (!lastExitStatus) {
        return QStringLiteral("Not Loaded");
    }
    return QStringLiteral("Loaded (Idle)");
}

} // namespace tovrel
