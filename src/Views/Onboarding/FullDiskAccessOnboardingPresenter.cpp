#include "Views/Onboarding/FullDiskAccessOnboardingPresenter.h"

#include "Views/Desktop/FileManager.h"
#include "Views/Desktop/SystemSettingsLinks.h"

#include <QCoreApplication>

#include <algorithm>

namespace tovrel {

FullDiskAccessOnboardingPresenter::FullDiskAccessOnboardingPresenter(QObject *parent) : QObject(parent) {}

FullDiskAccessOnboardingPresenter::~FullDiskAccessOnboardingPresenter()
{
    m_checks.request_stop();
}

void FullDiskAccessOnboardingPresenter::setAppState(AppState *state)
{
    if (state == m_appState) {
        return;
    }
    m_checks.request_stop();
    m_checks = std::stop_source();
    m_appState = state;
    if (m_appState) {
        checkUntilGranted(this, m_appState->pause(), m_checks.get_token()); // runs on its own
    }
    emit appStateChanged();
}

QString FullDiskAccessOnboardingPresenter::hint() const
{
    return m_stillDenied
               ? QStringLiteral("Not switched on yet. Turn on Tovrel in the list, then choose Quit & "
                                "Reopen if macOS asks.")
               : QStringLiteral("Turn on Tovrel in the list, then come back here.");
}

void FullDiskAccessOnboardingPresenter::check()
{
    if (!m_appState) {
        return;
    }
    if (m_appState->probeFullDiskAccess() == FullDiskAccessStatus::granted) {
        // The screen, and this presenter with it, may go right away.
        m_appState->handleFullDiskAccessGranted();
        return;
    }
    setStillDenied(true);
}

void FullDiskAccessOnboardingPresenter::openSettings()
{
    setStillDenied(false);
    SystemSettingsLinks::shared().openFullDiskAccess();
}

void FullDiskAccessOnboardingPresenter::revealApplication()
{
    FileManager::shared().reveal(QCoreApplication::applicationFilePath());
}

void FullDiskAccessOnboardingPresenter::continueWithoutAccess()
{
    if (m_appState) {
        m_appState->continueWithLimitedAccess(true);
    }
}

qreal FullDiskAccessOnboardingPresenter::glassWidth(qreal windowHeight)
{
    return std::min(windowHeight * 0.4, 320.0);
}

QCoro::Task<>
FullDiskAccessOnboardingPresenter::checkUntilGranted(QPointer<FullDiskAccessOnboardingPresenter> self,
                                                     Pause pause, std::stop_token stop)
{
    while (!stop.stop_requested()) {
        co_await pause(checkInterval, stop);
        // The screen may have gone, or moved on, during the pause.
        if (!self || stop.stop_requested()) {
            co_return;
        }
        AppState *state = self->m_appState;
        if (state->probeFullDiskAccess() == FullDiskAccessStatus::granted) {
            state->handleFullDiskAccessGranted();
            co_return;
        }
    }
}

void FullDiskAccessOnboardingPresenter::setStillDenied(bool denied)
{
    if (denied != m_stillDenied) {
        m_stillDenied = denied;
        emit stillDeniedChanged();
    }
}

} // namespace tovrel
