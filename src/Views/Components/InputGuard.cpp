/*
 * Filters the application's events while active and drops presses and keys until the interval has
 * passed since the window's first drawn frame. Activation clears what was remembered, connects to
 * the window's frames and installs the filter; the first frame noted after that starts the time.
 * Each press or key is then judged against that time, and the accepted ones are remembered, so
 * that a release or repeat passes only when its own press did.
 */
#include "Views/Components/InputGuard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>

namespace tovrel {
namespace {

InputGuard::Clock &sharedClock()
{
    static InputGuard::Clock clock;
    return clock;
}

std::chrono::steady_clock::time_point now()
{
    const InputGuard::Clock &clock = sharedClock();
    // The steady clock never runs backwards, so a change of the system time cannot shorten or
    // lengthen the wait.
    return clock ? clock() : std::chrono::steady_clock::now();
}

} // namespace

InputGuard::InputGuard(QQuickItem *parent) : QQuickItem(parent) {}

InputGuard::~InputGuard()
{
    if (m_isActive) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

void InputGuard::setClock(Clock clock)
{
    sharedClock() = std::move(clock);
}

void InputGuard::setActive(bool active)
{
    if (active == m_isActive) {
        return;
    }
    // All memory goes with each change, so a button or key already held at activation is unknown
    // and its end is dropped.
    m_isActive = active;
    m_buttonsTaken = {};
    m_keysTaken.clear();
    m_since.reset();
    if (active) {
        watchFrames();
        QCoreApplication::instance()->installEventFilter(this);
    } else {
        QCoreApplication::instance()->removeEventFilter(this);
    }
    emit activeChanged();
}

void InputGuard::setIntervalMilliseconds(int milliseconds)
{
    if (milliseconds == m_interval.count()) {
        return;
    }
    // isSettling reads the interval at each call, so a new value also applies to a wait already
    // running.
    m_interval = std::chrono::milliseconds(milliseconds);
    emit intervalChanged();
}

bool InputGuard::isSettling() const
{
    // Without a noted frame this holds however much time passes. With a frame at 1000 ms and an
    // interval of 500, it is true at 1499 and false at 1500.
    return m_isActive && (!m_since || now() - *m_since < m_interval);
}

void InputGuard::itemChange(ItemChange change, const ItemChangeData &value)
{
    // A guard can become active before it is in a window; the frames are then watched once it
    // enters one.
    if (change == ItemSceneChange && m_isActive) {
        watchFrames();
    }
    QQuickItem::itemChange(change, value);
}

void InputGuard::watchFrames()
{
    // Drawn on the render thread where there is one: the note is queued behind the input already waiting.
    if (QQuickWindow *shown = window()) {
        // The connection outlives deactivation, and UniqueConnection keeps a later activation from
        // adding a second one.
        connect(shown, &QQuickWindow::afterRendering, this, &InputGuard::noteFrame, Qt::UniqueConnection);
    }
}

void InputGuard::noteFrame()
{
    // Only the first frame counts: restarting the time at each frame would keep an animated window
    // settling for good.
    if (m_isActive && !m_since) {
        m_since = now();
    }
}

bool InputGuard::isOfWindow(const QObject *watched) const
{
    if (!window()) {
        return false;
    }
    if (watched == window()) {
        return true;
    }
    const auto *item = qobject_cast<const QQuickItem *>(watched);
    return item && item->window() == window();
}

bool InputGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        // Judged once, as the window receives it, before it is handed to an item.
        return watched == window() && dropsMouse(type, static_cast<QMouseEvent *>(event)->button());
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return watched == window() && dropsKey(type, static_cast<QKeyEvent &>(*event));
    case QEvent::ShortcutOverride: {
        // Sent to the item with the focus before any shortcut of the window: taken here, no shortcut
        // (a default button's Return) sees a key that is dropped.
        const auto &key = static_cast<const QKeyEvent &>(*event);
        const bool drops =
            isOfWindow(watched) && (isSettling() || (key.isAutoRepeat() && !m_keysTaken.contains(key.key())));
        if (drops) {
            // Returning true only stops delivery to the item; the accepted flag is what keeps the
            // key from being tried as a shortcut.
            event->accept();
        }
        return drops;
    }
    case QEvent::TouchBegin:
        return isOfWindow(watched) && isSettling();
    default:
        return false;
    }
}

bool InputGuard::dropsMouse(QEvent::Type type, Qt::MouseButton button)
{
    if (type == QEvent::MouseButtonRelease) {
        if (m_buttonsTaken.testFlag(button)) {
            m_buttonsTaken.setFlag(button, false);
            return false;
        }
        return true;
    }
    if (isSettling()) {
        return true;
    }
    m_buttonsTaken.setFlag(button);
    return false;
}

bool InputGuard::dropsKey(QEvent::Type type, const QKeyEvent &key)
{
    // Read before a release removes the key, because the answer for that release still depends on
    // it.
    const bool isTaken = m_keysTaken.contains(key.key());
    // Tested before the release branch: some platforms report a held key as repeated release and
    // press pairs, and such a release must not forget a key that is still down.
    if (key.isAutoRepeat()) {
        return !isTaken;
    }
    if (type == QEvent::KeyRelease) {
        m_keysTaken.remove(key.key());
        return !isTaken;
    }
    if (isSettling()) {
        return true;
    }
    m_keysTaken.insert(key.key());
    return false;
}

} // namespace tovrel
