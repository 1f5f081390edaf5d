#pragma once

#include "Platform/SettingsLinkOpener.h"

namespace tovrel {

// Opens a web page in the desktop's browser (the Help menu's links).
class DesktopServicesLinkOpener final : public SettingsLinkOpener
{
public:
    void open(const QUrl &link) override;
};

} // namespace tovrel
