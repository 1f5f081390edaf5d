#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// Keeps a menu bar title's click in step with its menu: a click opens the menu when it is closed and
// closes it when it is open, however the menu closed last.
//
// Qt Quick's menu bar ignores a menu closing while the pointer rests on its title, trusting that a
// press on the title closed it and that the title's click will end the bar's open mode. A menu closed
// there by a key (Escape, an item chosen with Return) left the bar in its open mode, so the next click
// on the title only ended that mode and the menu stayed shut. Such a close is handed to the bar as its
// Up key, which ends the open mode with the menu.
//     MenuBarItem { id: menuTitle; MenuTitleSync { title: menuTitle } }
class MenuTitleSync : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *title READ title WRITE setTitle NOTIFY titleChanged FINAL)

public:
    using QObject::QObject;

    QQuickItem *title() const { return m_title; }
    void setTitle(QQuickItem *title);

signals:
    void titleChanged();

private slots:
    // Slots: the title and its menu are Qt Quick's private types, reached by their signals' names.
    void followMenu();
    void menuClosing();

private:
    QPointer<QQuickItem> m_title;
    QMetaObject::Connection m_titleMenu;
    QMetaObject::Connection m_menuClosing;
};

} // namespace tovrel
