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

void FocusWithinAttached::update()
{
    const QQuickItem *focused = m_window ? m_window->activeFocusItem() : nullptr;
    const bool active = focused && (focused == m_item || m_item->isAncestorOf(focused));
    if (active != m_active) {
        m_active = active;
        emit activeChanged();
    }
}

} // namespace tovrel
