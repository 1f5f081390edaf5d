#include "Views/RootLifecycle.h"

#include <QTimer>

#include <chrono>

namespace tovrel {

namespace {

constexpr std::chrono::milliseconds firstFrameWait{3000};

} // namespace

void RootLifecycle::setAppState(AppState *state)
{
    if (state == m_appState) {
        return;
    }
    m_appState = state;
    emit appStateChanged();
}

void RootLifecycle::setActivationSource(ActivationSource *source)
{
    if (source == m_source) {
        return;
    }
    m_source = source;
    emit activationSourceChanged();
}

void RootLifecycle::setWindow(QQuickWindow *window)
{
    if (window == m_window) {
        return;
    }
    m_window = window;
    emit windowChanged();
    if (m_window) {
        // Drawn on the render thread; the state hears of it on its own.
        connect(
            m_window, &QQuickWindow::frameSwapped, this,
            [this] {
                if (m_appState) {
                    m_appState->noteFirstFrameDrawn();
                }
            },
            Qt::SingleShotConnection);
    }
}

void RootLifecycle::componentComplete()
{
    if (!m_source) {
        setActivationSource(ActivationSource::forApplication(this));
    }
    connect(m_source, &ActivationSource::becameActive, this, [this] {
        if (m_appState) {
            m_appState->refreshFullDiskAccessStatus();
        }
    });
    if (m_appState) {
        m_appState->startOnAppear();
        // A window kept from drawing (hidden at start) holds the scans back no longer than this.
        QTimer::singleShot(firstFrameWait, this, [this] {
            if (m_appState) {
                m_appState->noteFirstFrameDrawn();
            }
        });
    }
}

} // namespace tovrel
