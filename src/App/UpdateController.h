#pragma once

#include <functional>

namespace tovrel {

// The software-update framework as the update wrapper uses it. The framework brings its own windows,
// schedule and stored settings.
class UpdateController
{
public:
    virtual ~UpdateController() = default;

    // Begins the framework's own work, its schedule of automatic checks among it.
    virtual void startUpdater() = 0;
    // A check the user asked for; the framework shows its progress and result itself.
    virtual void checkForUpdates() = 0;
    // Calls `onChange` with whether a user's check can start now: at once, then after every change,
    // from whichever thread the framework reports on.
    virtual void observeCanCheckForUpdates(std::function<void(bool canCheck)> onChange) = 0;
    // The framework's automatic-check setting, kept by it across runs.
    virtual bool automaticallyChecksForUpdates() const = 0;
    virtual void setAutomaticallyChecksForUpdates(bool checks) = 0;
};

// Where no update framework exists (Linux): nothing starts, no check can run, and the automatic-check
// setting lives for the run only.
class NullUpdateController final : public UpdateController
{
public:
    void startUpdater() override {}
    void checkForUpdates() override {}
    void observeCanCheckForUpdates(std::function<void(bool canCheck)> onChange) override { onChange(false); }
    bool automaticallyChecksForUpdates() const override { return m_automaticallyChecks; }
    void setAutomaticallyChecksForUpdates(bool checks) override { m_automaticallyChecks = checks; }

private:
    bool m_automaticallyChecks = false;
};

} // namespace tovrel
