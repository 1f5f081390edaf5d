#include "Views/Components/FocusKeeper.h"

#include "Views/Components/FocusTargets.h"

#include <QQuickWindow>

#include <cmath>
#include <limits>

namespace tovrel {

void FocusKeeper::setArea(QQuickItem *area)
{
    if (area == m_area) {
        return;
    }
    if (m_area) {
        disconnect(m_area, nullptr, this, nullptr);
    }
    m_area = area;
    m_last = nullptr;
    m_hasLast = false;
    if (m_area) {
        connect(m_area, &QQuickItem::windowChanged, this, &FocusKeeper::watchWindow);
        // Hidden (a sheet closed), the area forgets: shown again, it gets the focus its owner gives.
        connect(m_area, &QQuickItem::visibleChanged, this, [this] {
            if (m_area && !m_area->isVisible()) {
                m_last = nullptr;
                m_hasLast = false;
            }
        });
    }
    watchWindow();
    emit areaChanged();
}

void FocusKeeper::watchWindow()
{
    QQuickWindow *const window = m_area ? m_area->window() : nullptr;
    if (window == m_window) {
        return;
    }
    disconnect(m_windowFocus);
    m_window = window;
    if (window) {
        m_windowFocus =
            connect(window, &QQuickWindow::activeFocusItemChanged, this, &FocusKeeper::focusChanged);
    }
}

void FocusKeeper::focusChanged()
{
    QQuickItem *const focused = m_window ? m_window->activeFocusItem() : nullptr;
    if (focused && focused->activeFocusOnTab() && isInside(focused, m_area)) {
        m_last = focused;
        m_hasLast = true;
        const QRectF bounds =
            focused->mapRectToItem(m_area, QRectF(0, 0, focused->width(), focused->height()));
        m_lastCentre = bounds.center();
        m_following = neighbourControls(focused, true);
        m_preceding = neighbourControls(focused, false);
        return;
    }
    if (m_hasLast) {
        QMetaObject::invokeMethod(this, &FocusKeeper::keepFocus, Qt::QueuedConnection);
    }
}

QList<QPointer<QQuickItem>> FocusKeeper::neighbourControls(QQuickItem *control, bool forward) const
{
    // Enough to reach past the other controls of a row, or of a few rows that go together.
    constexpr qsizetype reach = 24;
    QList<QPointer<QQuickItem>> neighbours;
    for (QQuickItem *item = control->nextItemInFocusChain(forward);
         item && item != control && isInside(item, m_area) && neighbours.size() < reach;
         item = item->nextItemInFocusChain(forward)) {
        if (canTakeFocus(item)) {
            neighbours.append(item);
        }
    }
    return neighbours;
}

void FocusKeeper::keepFocus()
{
    if (!m_window || !m_area || !m_area->isVisible() || canTakeFocus(m_last)) {
        return;
    }
    // Only where the focus fell to no control: a control outside the area took it on purpose.
    const QQuickItem *const focused = m_window->activeFocusItem();
    if (focused && focused->activeFocusOnTab()) {
        return;
    }
    m_hasLast = false;
    // The first control after it that stayed takes its place, as the row below moves up into a row that
    // went; at the end of the area, the last one before it.
    for (const QList<QPointer<QQuickItem>> &neighbours : {m_following, m_preceding}) {
        for (QQuickItem *const neighbour : neighbours) {
            if (canTakeFocus(neighbour) && isInside(neighbour, m_area)) {
                neighbour->forceActiveFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }
    if (QQuickItem *const nearest = nearestControl(m_area, m_lastCentre)) {
        nearest->forceActiveFocus(Qt::OtherFocusReason);
    }
}

QQuickItem *FocusKeeper::nearestControl(QQuickItem *area, QPointF centre)
{
    QQuickItem *nearest = nullptr;
    double nearestDistance = std::numeric_limits<double>::infinity();
    QQuickItem *const first = area->nextItemInFocusChain(true);
    for (QQuickItem *item = first; item && isInside(item, area);) {
        if (canTakeFocus(item)) {
            const QPointF at =
                item->mapRectToItem(area, QRectF(0, 0, item->width(), item->height())).center() - centre;
            const double distance = std::hypot(at.x(), at.y());
            if (distance < nearestDistance) {
                nearest = item;
                nearestDistance = distance;
            }
        }
        item = item->nextItemInFocusChain(true);
        if (item == first) {
            break;
        }
    }
    return nearest;
}

} // namespace tovrel
