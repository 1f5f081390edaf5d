#pragma once

#include <QUrl>

namespace tovrel {

// Hands a settings link to the desktop. The outcome is never reported: a link that no handler on this
// machine knows simply opens nothing.
class SettingsLinkOpener
{
public:
    virtual ~SettingsLinkOpener() = default;

    virtual void open(const QUrl &link) = 0;

    // The desktop's own opener (xdg-open, started detached with its output discarded).
    static SettingsLinkOpener &desktop();
};

} // namespace tovrel
