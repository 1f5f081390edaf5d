#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace tovrel::LikelyTrialHint {

// A short reason why an application looks like a trial or demo the user may no longer need: a trial word
// in its name or identifier, a licensing framework inside an application left unused, or a brief burst of
// use right after installation followed by a long silence. None when nothing points that way.
std::optional<QString> detectLikelyTrialReason(const QString &bundlePath, const QString &displayName,
                                               const QString &bundleIdentifier,
                                               const std::optional<QDateTime> &lastUsedDate,
                                               const std::optional<QDateTime> &addedDate,
                                               const QDateTime &now = QDateTime::currentDateTime());

} // namespace tovrel::LikelyTrialHint
