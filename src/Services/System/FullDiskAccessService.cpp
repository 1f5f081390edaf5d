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

// Whether the folder of the privacy database exists; a refused look counts as existing.
bool machineKeepsPrivacyDatabase(const ProbeOpen &open)
{
    const ProbeOpenOutcome outcome = open(privacyDatabaseFolder());
    if (outcome.descriptor >= 0) {
        ::close(outcome.descriptor);
        return true;
    }
    return outcome.error != ENOENT && outcome.error != ENOTDIR;
}

} // namespace

QStringList probeFiles(const QString &homeDirectory)
{
    return {QStringLiteral("/Library/Application Support/com.apple.TCC/TCC.db"),
            homeDirectory + QStringLiteral("/Library/Safari/Bookmarks.plist"),
            homeDirectory + QStringLiteral("/Library/Messages/chat.db")};
}

QString privacyDatabaseFolder()
{
    return QStringLiteral("/Library/Application Support/com.apple.TCC");
}

ProbeOpenOutcome openReadOnly(const QString &path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    return {descriptor, descriptor < 0 ? errno : 0};
}

FullDiskAccessStatus checkStatus(const QStringList &files, const ProbeOpen &open)
{
    qsizetype missing = 0;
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
            ++missing;
        }
    }
    if (missing == 0) {
        return FullDiskAccessStatus::unknown;
    }
    if (machineKeepsPrivacyDatabase(open)) {
        return FullDiskAccessStatus::denied;
    }
    return missing == files.size() ? FullDiskAccessStatus::granted : FullDiskAccessStatus::unknown;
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
