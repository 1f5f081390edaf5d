#pragma once

#include "App/AppState.h"
#include "ViewModels/Pause.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <stop_token>

namespace tovrel {

// Holds a quit of the application back while items are moved to or from the Trash, and lets it through
// once the moves have ended; every quit request stops the scans and the monitoring loop first, since
// the exit waits for work still running on the thread pool.
//
// It watches the application object's quit events (quit(), the last window closing). A held request is
// checked at once and then every 100 ms; requests meanwhile join that check.
class AppDelegate : public QObject
{
    Q_OBJECT

public:
    // `state` is held weakly: once it is gone, nothing counts as moving. `quit` asks again once nothing
    // moves.
    AppDelegate(QCoreApplication &application, AppState *state, Pause pause = timerPause(),
                std::function<void()> quit = &QCoreApplication::quit, QObject *parent = nullptr);
    ~AppDelegate() override;

    bool mustWaitBeforeQuitting() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<> quitOnceNothingMoves();

    QCoreApplication &m_application;
    QPointer<AppState> m_state;
    Pause m_pause;
    std::function<void()> m_quit;
    bool m_isHoldingQuit = false;
    std::stop_source m_lifetime; // ends a waiting pause when the delegate goes
};

} // namespace tovrel
