/*
 * Hands the keyboard focus on when its holder goes. A report that a card, message or button left
 * only queues a choice; once the event loop reaches it, the matching function walks its candidates
 * through firstOf(), with the page as the last resort. A section change is handled at once
 * instead, and only while the focus is inside the dock. The items are held as QPointer, so one
 * destroyed in between reads as null.
 */
#include "Views/Workspace/WorkspaceFocus.h"

#include "Views/Components/FocusTargets.h"

#include <QMetaObject>
#include <QQuickWindow>

namespace tovrel {

namespace {

// The first control inside `container` in the Tab order, if any.
QQuickItem *firstControlIn(QQuickItem *container)
{
    if (!container || !container->isVisible()) {
        return nullptr;
    }
    QQuickItem *const first = container->nextItemInFocusChain(true);
    // The focus chain runs on past the container when nothing inside takes Tab, so a result
    // outside it, or the container itself, counts as no control.
    return first != container && isInside(first, container) ? first : nullptr;
}

// An item made by a Repeater hangs in the item tree only.
QQuickItem *itemNamed(QQuickItem *root, const QString &name)
{
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == name) {
            return child;
        }
        if (QQuickItem *found = itemNamed(child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

void WorkspaceFocus::setPage(QQuickItem *page)
{
    if (page != m_page) {
        m_page = page;
        emit pageChanged();
    }
}

void WorkspaceFocus::setLonePutBack(QQuickItem *button)
{
    if (button != m_lonePutBack) {
        m_lonePutBack = button;
        emit lonePutBackChanged();
    }
}

void WorkspaceFocus::setMessage(QQuickItem *message)
{
    if (message == m_message) {
        return;
    }
    m_message = message;
    emit messageChanged();
    // The wait ends with the first message to arrive, whether or not it gets the focus, so a later
    // one can't pull the focus off the page.
    if (m_message && m_awaitsMessage) {
        m_awaitsMessage = false;
        // Unless the user took the focus elsewhere meanwhile.
        const QQuickWindow *window = m_page ? m_page->window() : nullptr;
        if (window && window->activeFocusItem() == m_page) {
            giveLater(&WorkspaceFocus::firstMessageControl);
        }
    }
}

void WorkspaceFocus::setDock(QQuickItem *dock)
{
    if (dock != m_dock) {
        m_dock = dock;
        emit dockChanged();
    }
}

void WorkspaceFocus::setSection(const QString &section)
{
    if (section == m_section) {
        return;
    }
    m_section = section;
    emit sectionChanged();
    const QQuickWindow *window = m_dock ? m_dock->window() : nullptr;
    if (!window || !isInside(window->activeFocusItem(), m_dock)) {
        return;
    }
    // Section "junk" looks for the item named "dockButton_junk".
    QQuickItem *const current = itemNamed(m_dock, QStringLiteral("dockButton_") + section);
    if (canTakeFocus(current) && !current->hasActiveFocus()) {
        current->forceActiveFocus(Qt::OtherFocusReason);
    }
}

void WorkspaceFocus::cardOpened(QQuickItem *opener)
{
    // Kept after the card closes, since afterMessage() and afterLonePutBack() offer it too.
    m_opener = opener;
}

void WorkspaceFocus::cardClosed()
{
    giveLater(&WorkspaceFocus::afterCard);
}

void WorkspaceFocus::messageLeft()
{
    giveLater(&WorkspaceFocus::afterMessage);
}

void WorkspaceFocus::lonePutBackLeft()
{
    giveLater(&WorkspaceFocus::afterLonePutBack, true);
}

QQuickItem *WorkspaceFocus::afterCard() const
{
    return firstOf({m_opener, firstTile(), messagePutBack(), m_lonePutBack});
}

QQuickItem *WorkspaceFocus::afterMessage() const
{
    return firstOf({m_lonePutBack, m_opener, firstTile()});
}

QQuickItem *WorkspaceFocus::afterLonePutBack() const
{
    return firstOf({firstMessageControl(), m_opener, firstTile()});
}

QQuickItem *WorkspaceFocus::firstTile() const
{
    return firstControlIn(m_page ? m_page->findChild<QQuickItem *>(QStringLiteral("grid")) : nullptr);
}

QQuickItem *WorkspaceFocus::firstMessageControl() const
{
    return firstControlIn(m_message);
}

QQuickItem *WorkspaceFocus::messagePutBack() const
{
    return m_message ? m_message->findChild<QQuickItem *>(QStringLiteral("putBackButton")) : nullptr;
}

QQuickItem *WorkspaceFocus::firstOf(std::initializer_list<QQuickItem *> candidates) const
{
    for (QQuickItem *candidate : candidates) {
        if (canTakeFocus(candidate)) {
            return candidate;
        }
    }
    // Null when no page is set; giveLater() then leaves both the focus and the flag alone.
    return m_page;
}

void WorkspaceFocus::giveLater(QQuickItem *(WorkspaceFocus::*choose)() const, bool awaitsMessage)
{
    // The choice is made when the queued call is delivered, so it sees the items as they are then.
    // With this object as the context, Qt drops the call if the object is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, choose, awaitsMessage] {
            if (QQuickItem *const target = (this->*choose)()) {
                // Shown with its ring when a keyboard action led here (FocusOrigin).
                target->forceActiveFocus(Qt::OtherFocusReason);
                // Each hand-over that finds a target rewrites the flag, so a card closing during
                // the wait ends it.
                m_awaitsMessage = awaitsMessage && target == m_page;
            }
        },
        Qt::QueuedConnection);
}

} // namespace tovrel
