/*
 * Joins strings for the settings window and answers whether its access row reads "On". It keeps no
 * state; the version comes from the build settings.
 */
#include "Views/Settings/SettingsRules.h"

#include "App/BuildSettings.h"
#include "Models/FullDiskAccessStatus.h"

namespace tovrel {

QString SettingsRules::versionText(const QString &shortVersion, const QString &buildNumber)
{
    return shortVersion + QStringLiteral(" (") + buildNumber + QLatin1Char(')');
}

QString SettingsRules::version()
{
    return versionText(BuildSettings::shortVersion(), BuildSettings::buildNumber());
}

bool SettingsRules::showsAccessOn(const QString &fullDiskAccessStatus)
{
    // The status arrives as text and is compared exactly, so even a difference in letter case
    // gives false.
    return fullDiskAccessStatus == caseName(FullDiskAccessStatus::granted);
}

QString SettingsRules::rowName(const QString &label, const QString &value)
{
    return value.isEmpty() ? label : label + QStringLiteral(", ") + value;
}

} // namespace tovrel
