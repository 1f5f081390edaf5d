#include "App/AppUpdater.h"

#include <QThread>

namespace tovrel {

AppUpdater::AppUpdater(std::unique_ptr<UpdateController> controller, const QString &publicSigningKey,
                       bool isUnitTestHost, QObject *parent)
    : QObject(parent), m_controller(std::move(controller)), m_isConfigured(!publicSigningKey.isEmpty()),
      m_isUnitTestHost(isUnitTestHost)
{
    // The controller is ours, so it reports no more once the wrapper goes.
    m_controller->observeCanCheckForUpdates([this](bool canCheck) {
        // The screens read the flag on the main thread; a value reported elsewhere is handed over.
        if (QThread::currentThread() == thread()) {
            setCanCheckForUpdates(canCheck);
            return;
        }
        QMetaObject::invokeMethod(
            this, [this, canCheck] { setCanCheckForUpdates(canCheck); }, Qt::QueuedConnection);
    });
}

void AppUpdater::start()
{
    if (m_hasStarted || !m_isConfigured || m_isUnitTestHost) {
        return;
    }
    m_hasStarted = true;
    m_controller->startUpdater();
}

void AppUpdater::checkForUpdates()
{
    m_controller->checkForUpdates();
}

bool AppUpdater::automaticallyChecks() const
{
    return m_controller->automaticallyChecksForUpdates();
}

void AppUpdater::setAutomaticallyChecks(bool checks)
{
    m_controller->setAutomaticallyChecksForUpdates(checks);
    emit automaticallyChecksChanged();
}

void AppUpdater::setCanCheckForUpdates(bool canCheck)
{
    m_canCheckForUpdates = canCheck;
    emit canCheckForUpdatesChanged();
}

} // namespace tovrel
