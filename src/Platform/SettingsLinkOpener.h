#pragma once

#include <QFuture>
#include <QUrl>

namespace tovrel {

// Hands a settings link to the desktop. The outcome is never reported: a link that no handler on this
// machine knows simply opens nothing.
class SettingsLinkOpener
{
public:
    virtual ~SettingsLinkOpener() = default;

    virtual void open(const QUrl &link) = 0;

    // The desktop's own opener, below.
    static SettingsLinkOpener &desktop();
};

// Hands a link to xdg-open (started detached, its output discarded) only when the desktop names a handler
// for the link's scheme: for a scheme nobody handles, xdg-open would start a web browser on an address it
// cannot show. The desktop is asked (`xdg-mime query default x-scheme-handler/SCHEME`, which prints
// nothing when there is none) on a worker thread, never on the caller's. Web links go straight on.
class DesktopSettingsLinkOpener final : public SettingsLinkOpener
{
public:
    void open(const QUrl &link) override;

    // Whether the link was handed on, once that is decided.
    QFuture<bool> openLink(const QUrl &link) const;
};

} // namespace tovrel
