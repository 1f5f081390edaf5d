#pragma once

#include "Models/FullDiskAccessStatus.h"
#include "Platform/SettingsLinkOpener.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tovrel::FullDiskAccessService {

// What one read-only open gave: a descriptor (which the probe closes), or the error number.
struct ProbeOpenOutcome
{
    int descriptor = -1;
    int error = 0;
};

using ProbeOpen = std::function<ProbeOpenOutcome(const QString &path)>;

// The three protected files, in the order they are tried: the machine's privacy database, then the
// bookmarks and the messages database below the given home folder.
QStringList probeFiles(const QString &homeDirectory);

// The folder of the machine's privacy database. Where it does not exist (every Linux machine) nothing
// withholds the user's files that way.
QString privacyDatabaseFolder();

// open(2) with O_RDONLY.
ProbeOpenOutcome openReadOnly(const QString &path);

// Tries the files in order: the first that opens gives granted, a refusal (EPERM, EACCES) gives denied
// at once, a missing file (ENOENT) is remembered, any other error is passed over. Without an open or a
// refusal: denied when a file was missing, unknown otherwise. On a machine without the privacy database
// folder (asked through `open` only then) a missing file shows nothing: every file missing gives granted.
FullDiskAccessStatus checkStatus(const QStringList &files, const ProbeOpen &open = openReadOnly);

// The probe for the current user's home folder.
FullDiskAccessStatus checkStatus();

void openFullDiskAccessSettings(SettingsLinkOpener &opener = SettingsLinkOpener::desktop());
void openLoginItemsSettings(SettingsLinkOpener &opener = SettingsLinkOpener::desktop());

} // namespace tovrel::FullDiskAccessService
