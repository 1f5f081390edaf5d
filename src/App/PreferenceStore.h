#pragma once

#include <QString>

namespace tovrel {

// Where the application state keeps the user's one stored choice. Behind an interface so that tests
// keep it in memory.
class PreferenceStore
{
public:
    virtual ~PreferenceStore() = default;

    // The stored Boolean; false when the key is absent.
    virtual bool boolValue(const QString &key) const = 0;
    virtual void setBoolValue(const QString &key, bool value) = 0;
};

// The user's settings file of the program (QSettings of "Tovrel"/"Tovrel"), written through at once.
class SettingsPreferenceStore final : public PreferenceStore
{
public:
    bool boolValue(const QString &key) const override;
    void setBoolValue(const QString &key, bool value) override;
};

} // namespace tovrel
