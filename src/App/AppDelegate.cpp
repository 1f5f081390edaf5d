#include "App/AppDelegate.h"

#include <QEvent>

namespace tovrel {

namespace {

using namespace std::chrono_literals;

constexpr auto quitCheckInterval = 100ms;

} // namespace

AppDelegate::AppDelegate(QCoreApplication &application, AppState *state, Pause pause,
                         std::function<void()> quit, QObject *parent)
    : QObject(parent), m_application(application), m_state(state), m_pause(std::move(pause)),
      m_quit(std::move(quit))
{
    m_application.installEventFilter(this);
}

AppDelegate::~AppDelegate()
{
    m_lifetime.request_stop();
}

bool AppDelegate::mustWaitBeforeQuitting() const
{
    return m_state && m_state->isMovingItems();
}

bool AppDelegate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_application || event->type() != QEvent::Quit) {
        return false;
    }
    if (m_state) {
        m_state->stopAll();
    }
    if (m_isHoldingQuit) {
        return true;
    }
    if (!mustWaitBeforeQuitting()) {
        return false;
    }
    m_isHoldingQuit = true;
    // The first check comes from the event loop, so a move that ends meanwhile quits without a pause.
    QMetaObject::invokeMethod(
        this, [this] { quitOnceNothingMoves(); }, Qt::QueuedConnection);
    return true;
}

QCoro::Task<> AppDelegate::quitOnceNothingMoves()
{
    const QPointer<AppDelegate> self(this);
    while (mustWaitBeforeQuitting()) {
        // A pause cut short counts as a pause: the check goes on.
        co_await m_pause(quitCheckInterval, m_lifetime.get_token());
        if (!self) {
            co_return;
        }
    }
    m_isHoldingQuit = false;
    m_quit();
}

} // namespace tovrel
