#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// Where the keyboard focus goes in the workspace when what holds it goes: the confirmation card as it
// closes, and a message as it leaves. Always to a named control in sight, and never to one that a Return
// would change unasked (a switch, a tab, a chip): what takes the place of what left or what opened the
// removal, then the tile now first in the page's list, then a message's "Put back"; the page itself only
// when none of them is there.
class WorkspaceFocus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(QQuickItem *lonePutBack READ lonePutBack WRITE setLonePutBack NOTIFY lonePutBackChanged)
    Q_PROPERTY(QQuickItem *message READ message WRITE setMessage NOTIFY messageChanged)
    Q_PROPERTY(QQuickItem *dock READ dock WRITE setDock NOTIFY dockChanged)
    Q_PROPERTY(QString section READ section WRITE setSection NOTIFY sectionChanged)

public:
    using QObject::QObject;

    // The current section's page, the lone "Put back" and the message shown, if any.
    QQuickItem *page() const { return m_page; }
    void setPage(QQuickItem *page);
    QQuickItem *lonePutBack() const { return m_lonePutBack; }
    void setLonePutBack(QQuickItem *button);
    QQuickItem *message() const { return m_message; }
    void setMessage(QQuickItem *message);
    // The dock, and the section shown: when the section changes (from the menu, say) while the focus is
    // on a dock button, the focus moves to the button of the section shown, so its ring never marks
    // another section than the one chosen.
    QQuickItem *dock() const { return m_dock; }
    void setDock(QQuickItem *dock);
    QString section() const { return m_section; }
    void setSection(const QString &section);

    // The card opened over `opener`, the control that had the focus: the one that asked for the removal.
    Q_INVOKABLE void cardOpened(QQuickItem *opener);
    // The card closed, cancelled or after its move: once the workspace shows what follows, the focus
    // goes to afterCard().
    Q_INVOKABLE void cardClosed();
    // A message left with the focus and no other took its place: once the workspace shows what follows,
    // the focus goes to afterMessage().
    Q_INVOKABLE void messageLeft();
    // The lone "Put back" went with the focus, its put back begun: the focus goes to afterLonePutBack(),
    // or, while that is the page, to the message that reports the put back as it comes.
    Q_INVOKABLE void lonePutBackLeft();

    // The control that opened the removal, the tile now first in the page's list, the message's
    // "Put back", the lone "Put back", else the page.
    QQuickItem *afterCard() const;
    // The lone "Put back" that takes the message's place, the control that opened the last removal, the
    // tile now first in the page's list, else the page.
    QQuickItem *afterMessage() const;
    // The message's first control, the control that opened the last removal, the tile now first in the
    // page's list, else the page.
    QQuickItem *afterLonePutBack() const;

signals:
    void pageChanged();
    void lonePutBackChanged();
    void messageChanged();
    void dockChanged();
    void sectionChanged();

private:
    QQuickItem *firstTile() const;
    QQuickItem *firstMessageControl() const;
    QQuickItem *messagePutBack() const;
    // The first of `candidates` that can take the focus, else the page.
    QQuickItem *firstOf(std::initializer_list<QQuickItem *> candidates) const;
    // Gives the focus once the events under way have settled what the workspace shows; whether the
    // page itself took it.
    void giveLater(QQuickItem *(WorkspaceFocus::*choose)() const, bool awaitsMessage = false);

    QPointer<QQuickItem> m_page;
    QPointer<QQuickItem> m_lonePutBack;
    QPointer<QQuickItem> m_message;
    QPointer<QQuickItem> m_opener;
    QPointer<QQuickItem> m_dock;
    // The focus rests on the page until the message of a put back comes.
    bool m_awaitsMessage = false;
    QString m_section;
};

} // namespace tovrel
