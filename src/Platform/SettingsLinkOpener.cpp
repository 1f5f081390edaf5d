#include "Platform/SettingsLinkOpener.h"

#include <QProcess>

namespace tovrel {

namespace {

class DesktopSettingsLinkOpener final : public SettingsLinkOpener
{
public:
    void open(const QUrl &link) override
    {
        QProcess process;
        process.setProgram(QStringLiteral("xdg-open"));
        process.setArguments({link.toString(QUrl::FullyEncoded)});
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.startDetached();
    }
};

} // namespace

SettingsLinkOpener &SettingsLinkOpener::desktop()
{
    static DesktopSettingsLinkOpener opener;
    return opener;
}

} // namespace tovrel
