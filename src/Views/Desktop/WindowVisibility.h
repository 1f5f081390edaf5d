#pragma once

#include <QObject>

#include <functional>

namespace tovrel {

// Whether a window of the application shows: a top-level window that is visible, not minimised and
// exposed (the platform reports an unmapped window, one on another workspace or, where it can tell, a
// fully covered one as not exposed). Live monitoring samples only then.
bool isAnyApplicationWindowShowing();

// Calls `changed` whenever a window of the application may have begun or stopped showing: it is shown,
// hidden, minimised or restored, or its exposure changes.
class WindowShowingWatcher : public QObject
{
    Q_OBJECT

public:
    explicit WindowShowingWatcher(std::function<void()> changed, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_changed;
};

} // namespace tovrel
