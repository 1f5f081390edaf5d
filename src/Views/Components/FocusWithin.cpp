/*
 * Follows the active focus item of the window its item is in, and reports whether that lies within
 * the item. watch() moves the connection along when the item changes windows. update() reports an
 * arrival at once but queues a departure, which leaveUnlessBack() confirms by looking at the focus
 * again.
 */
#include "Views/Components/FocusWithin.h"

namespace tovrel {

FocusWithinAttached::FocusWithinAttached(QObject *attachee)
    : QObject(attachee), m_item(qobject_cast<QQuickItem *>(attachee))
{
    if (m_item) {
        connect(m_item, &QQuickItem::windowChanged, this, &FocusWithinAttached::watch);
        watch(m_item->window());
    }
}

void FocusWithinAttached::watch(QQuickWindow *window)
{
    disconnect(m_focusWatch);
    m_window = window;
    if (window) {
        m_focusWatch =
            connect(window, &QQuickWindow::activeFocusItemChanged, this, &FocusWithinAttached::update);
    }
    update();
}

bool FocusWithinAttached::holdsFocus() const
{
    // An item is not its own ancestor, hence the separate comparison. Without a window nothing
    // holds the focus.
    const QQuickItem *focused = m_window ? m_window->activeFocusItem() : nullptr;
    return focused && (focused == m_item || m_item->isAncestorOf(focused));
}

void FocusWithinAttached::update()
{
    if (holdsFocus()) {
        // The focus is back: a check still queued finds the flag cleared and does nothing.
        m_isLeaveQueued = false;
        setActive(true);
    } else if (m_active && !m_isLeaveQueued) {
        m_isLeaveQueued = true;
        // Checked behind whatever the focus change queued, such as a keeper handing the focus to the row
        // now in the place of one that went.
        QMetaObject::invokeMethod(
            this,
            [this] {
                QMetaObject::invokeMethod(this, &FocusWithinAttached::leaveUnlessBack, Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
    }
}

void FocusWithinAttached::leaveUnlessBack()
{
    if (m_isLeaveQueued) {
        m_isLeaveQueued = false;
        setActive(holdsFocus());
    }
}

void FocusWithinAttached::setActive(bool active)
{
    if (active != m_active) {
        m_active = active;
        emit activeChanged();
    }
}

} // namespace tovrel
