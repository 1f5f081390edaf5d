#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace tovrel::MountedVolumes {

// The folders at which file systems are mounted, as the kernel lists them for this process ("/" among
// them), in its order. Empty when the list cannot be read.
QStringList topFolders(const QString &mountInfoPath = QStringLiteral("/proc/self/mountinfo"));

// The mount point of one line of that list (its fifth field), with the kernel's octal escapes ("\040"
// for a blank) undone. None for a line without one.
std::optional<QString> mountPointOfLine(const QByteArray &line);

} // namespace tovrel::MountedVolumes
