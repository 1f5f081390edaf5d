#pragma once

#include "Models/FileIdentity.h"

#include <QString>

#include <optional>
#include <string_view>

namespace tovrel {

// The identity of what a path names now, never following a link at its end (paths of any length); none when
// nothing there can be described.
std::optional<FileIdentity> fileIdentityAt(std::string_view nativePath);
std::optional<FileIdentity> fileIdentityAt(const QString &path);

// Whether the path still names the recorded file, unchanged since it was recorded.
bool isStillAt(const FileIdentity &recorded, std::string_view nativePath);
bool isStillAt(const FileIdentity &recorded, const QString &path);

} // namespace tovrel
