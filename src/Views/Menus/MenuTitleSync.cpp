#include "Views/Menus/MenuTitleSync.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

namespace tovrel {

void MenuTitleSync::setTitle(QQuickItem *title)
{
    if (m_title == title) {
        return;
    }
    disconnect(m_titleMenu);
    m_title = title;
    if (m_title) {
        m_titleMenu = connect(m_title, SIGNAL(menuChanged()), this, SLOT(followMenu()));
    }
    followMenu();
    emit titleChanged();
}

void MenuTitleSync::followMenu()
{
    disconnect(m_menuClosing);
    QObject *menu = m_title ? m_title->property("menu").value<QObject *>() : nullptr;
    if (menu) {
        m_menuClosing = connect(menu, SIGNAL(aboutToHide()), this, SLOT(menuClosing()));
    }
}

void MenuTitleSync::menuClosing()
{
    // A press on the title closes the menu with a button down: the title's click ends the open mode.
    const bool restsOnTitle =
        m_title && m_title->property("hovered").toBool() && m_title->property("highlighted").toBool();
    if (!restsOnTitle || QGuiApplication::mouseButtons() != Qt::NoButton) {
        return;
    }
    auto *bar = m_title->property("menuBar").value<QQuickItem *>();
    if (!bar) {
        return;
    }
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &up);
}

} // namespace tovrel
