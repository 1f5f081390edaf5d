#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace tovrel {

// Whether the user's last action came from the keyboard or from a pointer, kept once for the whole
// application. A control that takes the focus is told a reason that follows it, so that its ring
// (`visualFocus`) shows after a keyboard action, whoever moved the focus (the user, or the program
// handing the focus on after it), and never after a click.
class FocusOrigin : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isKeyboard READ isKeyboard NOTIFY isKeyboardChanged)

public:
    // The application's one instance, watching every window's input from its first call on.
    static FocusOrigin *instance();
    static FocusOrigin *create(QQmlEngine *, QJSEngine *);

    // Until the first pointer action, the keyboard.
    bool isKeyboard() const { return m_isKeyboard; }

    // The reason a control is told for a focus that arrived for `reason`: a keyboard reason after a
    // keyboard action, none after a pointer action. Window activation and menus keep theirs.
    static Qt::FocusReason shownReason(Qt::FocusReason reason, bool afterKeyboard);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void isKeyboardChanged();

private:
    // Not constructible from outside: QML would make its own instance of a type it can construct, one
    // that watches nothing.
    explicit FocusOrigin(QObject *parent);
    void setKeyboard(bool keyboard);

    bool m_isKeyboard = true;
    bool m_isRetelling = false;
};

} // namespace tovrel
