#include "Services/System/FullDiskAccessService.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tovrel::FullDiskAccessService {

namespace {

const QString settingsScheme = QStringLiteral("x-apple.systempreferences");

void openSettingsLink(SettingsLinkOpener &opener, const QString &pane, const QString &anchor)
{
    QUrl link;
    link.setScheme(settingsScheme);
    link.setPath(pane);
    if (!anchor.isEmpty()) {
        link.setQuery(anchor);
    }
    if (link.isValid()) {
        opener.open(link);
    }
}

} // namespace

QStringList probeFiles(const QString &homeDirectory)
{
    return {QStringLiteral("/Library/Application Support/com.apple.TCC/TCC.db"),
            homeDirectory + QStringLiteral("/Library/Safari/Bookmarks.plist"),
            homeDirectory + QStringLiteral("/Library/Messages/chat.db")};
}

ProbeOpenOutcome openReadOnly(const QString &path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    return {descriptor, descriptor < 0 ? errno : 0};
}

FullDiskAccessStatus checkStatus(const QStringList &files, const ProbeOpen &open)
{
    bool anyMissing = false;
    for (const QString &file : files) {
        const ProbeOpenOutcome outcome = open(file);
        if (outcome.descriptor >= 0) {
            ::close(outcome.descriptor);
            return FullDiskAccessStatus::granted;
        }
        if (outcome.error == EPERM || outcome.error == EACCES) {
            return FullDiskAccessStatus::denied;
        }
        if (outcome.error == ENOENT) {
            anyMissing = true;
        }
    }
    return anyMissing ? FullDiskAccessStatus::denied : FullDiskAccessStatus::unknown;
}

FullDiskAccessStatus checkStatus()
{
    return checkStatus(probeFiles(QDir::homePath()));
}

void openFullDiskAccessSettings(SettingsLinkOpener &opener)
{
    openSettingsLink(opener, QStringLiteral("com.apple.preference.security"),
                     QStringLiteral("Privacy_AllFiles"));
}

void openLoginItemsSettings(SettingsLinkOpener &opener)
{
    openSettingsLink(opener, QStringLiteral("com.apple.LoginItems-Settings.extension"), QString());
}

} // namespace tovrel::FullDiskAccessService
