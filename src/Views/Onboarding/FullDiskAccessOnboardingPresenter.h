#pragma once

#include "App/AppState.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <stop_token>

namespace tovrel {

// What the Full Disk Access onboarding screen shows and does: the hint under its main button and the
// ways on. From the moment it has the application state it checks access every 1.5 seconds, with the
// state's probe and pause, and reports a grant to the state, which lets the workspace in. The screen
// makes one inside itself, so the checks end when the screen goes.
class FullDiskAccessOnboardingPresenter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tovrel::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(bool stillDenied READ stillDenied NOTIFY stillDeniedChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY stillDeniedChanged)
    Q_PROPERTY(bool isHintAmber READ stillDenied NOTIFY stillDeniedChanged)

public:
    static constexpr std::chrono::milliseconds checkInterval{1500};

    explicit FullDiskAccessOnboardingPresenter(QObject *parent = nullptr);
    ~FullDiskAccessOnboardingPresenter() override;

    AppState *appState() const { return m_appState; }
    // Starts the checks for this state, ending those of an earlier one.
    void setAppState(AppState *state);

    // The last check the user asked for found access still missing.
    bool stillDenied() const { return m_stillDenied; }
    QString hint() const;

    // "I switched it on": granted, the state hears of it; otherwise the hint turns amber.
    Q_INVOKABLE void check();
    // "Open Settings": the hint turns back, and the Full Disk Access pane opens where it can.
    Q_INVOKABLE void openSettings();
    // "Not in the list?": shows the program's own executable in the file manager.
    Q_INVOKABLE void revealApplication();
    // "Continue without it": remembered for later runs.
    Q_INVOKABLE void continueWithoutAccess();

    // The glass object's width in a window of that height: 0.4 of it, at most 320.
    Q_INVOKABLE static qreal glassWidth(qreal windowHeight);

signals:
    void appStateChanged();
    void stillDeniedChanged();

private:
    static QCoro::Task<> checkUntilGranted(QPointer<FullDiskAccessOnboardingPresenter> self, Pause pause,
                                           std::stop_token stop);
    void setStillDenied(bool denied);

    AppState *m_appState = nullptr;
    bool m_stillDenied = false;
    std::stop_source m_checks;
};

} // namespace tovrel
