#pragma once

#include "ViewModels/Pause.h"

#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <stop_token>

namespace tovrel {

// Where the pointer is over a screen, as a unit point of the window (origin top left), and whether it
// has rested for 15 seconds: a glass object follows the one and stops animating on the other. A screen
// owns one and feeds it from hover tracking over the whole window.
class PointerTracker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QPointF position READ position NOTIFY positionChanged)
    Q_PROPERTY(bool isResting READ isResting NOTIFY isRestingChanged)

public:
    static constexpr std::chrono::milliseconds restAfter{15000};

    // With a real timer; the first rest is already pending.
    explicit PointerTracker(QObject *parent = nullptr);
    PointerTracker(Pause pause, QObject *parent = nullptr);
    ~PointerTracker() override;

    QPointF position() const { return m_position; }
    bool isResting() const { return m_isResting; }

    // A new pointer position as a unit point; wakes a resting tracker and starts the 15 seconds anew.
    // The position it already holds changes nothing.
    // Callers send nothing when the pointer leaves the window or the window has no size.
    Q_INVOKABLE void move(QPointF unitPoint);

signals:
    void positionChanged();
    void isRestingChanged();

private:
    void scheduleRest();
    QCoro::Task<> restAfterPause(std::stop_token stop);

    Pause m_pause;
    QPointF m_position{0.5, 0.42};
    bool m_isResting = false;
    std::stop_source m_rest; // the pending rest
};

} // namespace tovrel
