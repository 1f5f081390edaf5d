#pragma once

#include "Models/InstalledAppItem.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tovrel::test {

// An unprotected universal application as the scanner writes it: id and url "/Applications/<name>.app".
InstalledAppItem installedApp(const QString &name, qint64 sizeBytes,
                              std::optional<QDateTime> lastUsed = std::nullopt,
                              std::optional<QDateTime> added = std::nullopt);

// The same application, refused by the safety rules.
InstalledAppItem protectedApp(InstalledAppItem app);

QStringList namesOf(const QList<InstalledAppItem> &apps);

} // namespace tovrel::test
