#pragma once

#include "Platform/SettingsLinkOpener.h"

#include <QStringList>

namespace tovrel::test {

// Records the links it is asked to open instead of handing them to the desktop.
class RecordingLinkOpener final : public SettingsLinkOpener
{
public:
    void open(const QUrl &link) override { links << link.toString(); }

    QStringList links;
};

} // namespace tovrel::test
