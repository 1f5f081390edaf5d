#include "support/LaunchAgentRecords.h"

namespace tovrel::test {

LaunchAgentItem userLaunchAgent(const char *label)
{
    LaunchAgentItem item;
    item.label = QString::fromUtf8(label);
    item.id = item.plistURL =
        QStringLiteral("/home/ann/Library/LaunchAgents/") + item.label + QStringLiteral(".plist");
    item.isUserOwned = true;
    return item;
}

} // namespace tovrel::test
