#pragma once

#include "Views/Desktop/SystemSettingsLinks.h"
#include "support/RecordingLinkOpener.h"

namespace tovrel::test {

// While it exists, the system-settings links the screens open are recorded here instead of reaching
// the desktop.
class RecordedSettingsLinks
{
public:
    RecordedSettingsLinks() { SystemSettingsLinks::replaceOpener(&m_opener); }
    ~RecordedSettingsLinks() { SystemSettingsLinks::replaceOpener(nullptr); }

    RecordedSettingsLinks(const RecordedSettingsLinks &) = delete;
    RecordedSettingsLinks &operator=(const RecordedSettingsLinks &) = delete;

    const QStringList &links() const { return m_opener.links; }

private:
    RecordingLinkOpener m_opener;
};

} // namespace tovrel::test
