/*
 * Builds application records for tests from a name and a size, deriving path, identifier and usage
 * source from the arguments.
 */
#include "support/AppRecords.h"

namespace tovrel::test {

InstalledAppItem installedApp(const QString &name, qint64 sizeBytes, std::optional<QDateTime> lastUsed,
                              std::optional<QDateTime> added)
{
    const QString path = QStringLiteral("/Applications/") + name + QStringLiteral(".app");
    // "Disk Tool" gets the identifier com.example.disktool, so names differing only in case or
    // spaces share one while their ids differ.
    return {.id = path,
            .url = path,
            .name = name,
            .bundleIdentifier = QStringLiteral("com.example.") + name.toLower().remove(QLatin1Char(' ')),
            .architecture = AppArchitecture::universal,
            .sizeBytes = sizeBytes,
            .lastUsedDate = lastUsed,
            .lastUsedSource = lastUsed ? AppUsageSource::spotlight : AppUsageSource::neverOpened,
            .addedOrModifiedDate = added};
}

InstalledAppItem protectedApp(InstalledAppItem app)
{
    // The parameter is a copy, so a caller's own record stays as it was.
    app.isProtectedSystemApp = true;
    return app;
}

QStringList namesOf(const QList<InstalledAppItem> &apps)
{
    QStringList names;
    for (const InstalledAppItem &app : apps) {
        names.append(app.name);
    }
    return names;
}

} // namespace tovrel::test
