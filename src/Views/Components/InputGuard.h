#pragma once

#include <QQuickItem>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>

namespace tovrel {

// Keeps a quick hand from answering what it has not seen yet: from the moment it becomes `active` until
// `interval` after its window has first drawn it, the window takes no press and no key, and a press or
// key that began before it became active, or within that time, never counts when it ends (its release
// and its repeats are dropped). The time runs from the drawing, not from the activation: on a slow
// machine a card can take longer to appear than the interval, with the second click of a double-click
// waiting in the queue.
// Pointer moves, hover and the wheel pass. Placed in a confirmation that moves, quits or unloads, so
// that the double-click or doubled Return that opened it cannot also confirm it.
class InputGuard : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(int interval READ intervalMilliseconds WRITE setIntervalMilliseconds NOTIFY intervalChanged)

public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr std::chrono::milliseconds defaultInterval{500};

    explicit InputGuard(QQuickItem *parent = nullptr);
    ~InputGuard() override;

    // The clock every guard reads; an empty one restores the steady clock.
    static void setClock(Clock clock);

    bool isActive() const { return m_isActive; }
    void setActive(bool active);
    int intervalMilliseconds() const { return int(m_interval.count()); }
    void setIntervalMilliseconds(int milliseconds);
    // Active, and not yet drawn or its interval since then has not run out.
    bool isSettling() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void activeChanged();
    void intervalChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void watchFrames();
    void noteFrame();
    bool isOfWindow(const QObject *watched) const;
    // Whether the event is dropped; presses taken are remembered so that their ends count.
    bool dropsMouse(QEvent::Type type, Qt::MouseButton button);
    bool dropsKey(QEvent::Type type, const QKeyEvent &key);

    bool m_isActive = false;
    std::chrono::milliseconds m_interval = defaultInterval;
    // When the window first drew after the guard became active.
    std::optional<std::chrono::steady_clock::time_point> m_since;
    // Presses taken since the guard became active, whose ends and repeats count.
    Qt::MouseButtons m_buttonsTaken;
    QSet<int> m_keysTaken;
};

} // namespace tovrel
