#include "App/PreferenceStore.h"

#include <QSettings>

namespace tovrel {

namespace {

QSettings programSettings()
{
    return QSettings(QStringLiteral("Tovrel"), QStringLiteral("Tovrel"));
}

} // namespace

bool SettingsPreferenceStore::boolValue(const QString &key) const
{
    return programSettings().value(key, false).toBool();
}

void SettingsPreferenceStore::setBoolValue(const QString &key, bool value)
{
    QSettings settings = programSettings();
    settings.setValue(key, value);
    // A quit that follows at once must not lose the choice.
    settings.sync();
}

} // namespace tovrel
