#pragma once

#include "App/AppState.h"
#include "Views/Workspace/ActivationSource.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// The root view's part in the application's life: once the view is complete it starts the
// application state, and from then on asks it to check access again whenever the application becomes
// active. Without a source of its own it follows the running application.
class RootLifecycle : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(tovrel::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(tovrel::ActivationSource *activationSource READ activationSource WRITE setActivationSource
                   NOTIFY activationSourceChanged)

public:
    using QObject::QObject;

    AppState *appState() const { return m_appState; }
    void setAppState(AppState *state);
    ActivationSource *activationSource() const { return m_source; }
    // Read when the view is complete; a later change is not followed.
    void setActivationSource(ActivationSource *source);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void appStateChanged();
    void activationSourceChanged();

private:
    QPointer<AppState> m_appState;
    QPointer<ActivationSource> m_source;
};

} // namespace tovrel
