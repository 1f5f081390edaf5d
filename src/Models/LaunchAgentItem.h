#pragma once

#include <QString>

#include <optional>

namespace tovrel {

// One launch agent. Identified by the path of its property list.
struct LaunchAgentItem
{
    QString id{}; // the path of plistURL
    QString label{};
    QString plistURL{};
    std::optional<QString> programPath{};
    bool runAtLoad = false;
    bool keepAlive = false;
    bool isDisabledInPlist = false;
    bool isUserOwned = false;
    bool isAppleItem = false;
    std::optional<qint32> loadedPID{};
    std::optional<qint32> lastExitStatus{}; // present while the agent is loaded

    QString statusLabel() const;
};

} // namespace tovrel
