/*
 * Stores the state and source given to the view and connects them only at completion, when its
 * initial properties are set.
 */
#include "Views/Workspace/RootLifecycle.h"

namespace tovrel {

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

void RootLifecycle::componentComplete()
{
    if (!m_source) {
        setActivationSource(ActivationSource::forApplication(this));
    }
    // The state is looked up at each activation, so one set later is used and a destroyed one is
    // skipped.
    connect(m_source, &ActivationSource::becameActive, this, [this] {
        if (m_appState) {
            m_appState->refreshFullDiskAccessStatus();
        }
    });
    if (m_appState) {
        m_appState->startOnAppear();
    }
}

} // namespace tovrel
