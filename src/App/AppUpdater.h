#pragma once

#include "App/UpdateController.h"

#include <QObject>
#include <QString>

#include <memory>

namespace tovrel {

// The software-update wrapper: whether updates are configured at all, whether a check can run now, a
// check on request and the automatic-check setting. Made once for the run, on the main thread;
// started when the main window first shows.
class AppUpdater : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isConfigured READ isConfigured CONSTANT)
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
    Q_PROPERTY(bool automaticallyChecks READ automaticallyChecks WRITE setAutomaticallyChecks NOTIFY
                   automaticallyChecksChanged)

public:
    // Configured when `publicSigningKey` is not empty. Starts nothing and goes nowhere online; the
    // can-check flag follows the controller from here on. Inside a unit-test host the updater never
    // starts.
    AppUpdater(std::unique_ptr<UpdateController> controller, const QString &publicSigningKey,
               bool isUnitTestHost = false, QObject *parent = nullptr);

    // Starts the updater the first time it is allowed: configured, and not inside a unit-test host.
    Q_INVOKABLE void start();
    Q_INVOKABLE void checkForUpdates();

    bool isConfigured() const { return m_isConfigured; }
    bool hasStarted() const { return m_hasStarted; }
    bool canCheckForUpdates() const { return m_canCheckForUpdates; }
    bool automaticallyChecks() const;
    // Writes the framework's setting, then notifies, so observers read the new value.
    void setAutomaticallyChecks(bool checks);

signals:
    void canCheckForUpdatesChanged();
    void automaticallyChecksChanged();

private:
    void setCanCheckForUpdates(bool canCheck);

    std::unique_ptr<UpdateController> m_controller;
    const bool m_isConfigured;
    const bool m_isUnitTestHost;
    bool m_hasStarted = false;
    bool m_canCheckForUpdates = false;
};

} // namespace tovrel
