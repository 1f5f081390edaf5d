/*
 * Watches the whole application's events to remember whether the last action was a key or a
 * pointer press, and rewrites the reason of focus events to match. eventFilter() updates the state
 * through setKeyboard(), and at a FocusIn bound for a control asks shownReason() what to tell it.
 * If the reason differs, the control gets a new event in place of the original.
 */
#include "Views/Components/FocusOrigin.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QJSEngine>
#include <QKeyEvent>
#include <QQuickItem>

namespace tovrel {
namespace {

// A modifier pressed alone, perhaps ahead of a click, leaves the last action as it was.
bool isModifierOnly(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
}

bool isKeyboardReason(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

} // namespace

FocusOrigin::FocusOrigin(QObject *parent) : QObject(parent) {}

// The application must exist before the first call; as the parent, it also deletes the instance.
FocusOrigin *FocusOrigin::instance()
{
    static FocusOrigin *const origin = [] {
        QCoreApplication *const application = QCoreApplication::instance();
        auto *const made = new FocusOrigin(application);
        application->installEventFilter(made);
        return made;
    }();
    return origin;
}

FocusOrigin *FocusOrigin::create(QQmlEngine *, QJSEngine *)
{
    FocusOrigin *const origin = instance();
    // The engine must not delete an object that C++ code shares and the application owns.
    QJSEngine::setObjectOwnership(origin, QJSEngine::CppOwnership);
    return origin;
}

// After a key, OtherFocusReason becomes TabFocusReason; after a click, TabFocusReason becomes
// OtherFocusReason. ActiveWindowFocusReason passes unchanged either way.
Qt::FocusReason FocusOrigin::shownReason(Qt::FocusReason reason, bool afterKeyboard)
{
    if (afterKeyboard) {
        const bool isHandedOn = reason == Qt::OtherFocusReason || reason == Qt::PopupFocusReason ||
                                reason == Qt::MouseFocusReason;
        return isHandedOn ? Qt::TabFocusReason : reason;
    }
    return isKeyboardReason(reason) ? Qt::OtherFocusReason : reason;
}

bool FocusOrigin::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!isModifierOnly(static_cast<const QKeyEvent &>(*event).key())) {
            setKeyboard(true);
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
        setKeyboard(false);
        return false;
    case QEvent::FocusIn: {
        // Told again, with the reason that follows the last action, before the control sees it.
        if (m_isRetelling || !watched->inherits("QQuickControl")) {
            return false;
        }
        const Qt::FocusReason reason = static_cast<const QFocusEvent &>(*event).reason();
        const Qt::FocusReason shown = shownReason(reason, m_isKeyboard);
        if (shown == reason) {
            return false;
        }
        QFocusEvent retold(QEvent::FocusIn, shown);
        // sendEvent() runs through this filter again; the flag lets the new event pass untouched.
        m_isRetelling = true;
        QCoreApplication::sendEvent(watched, &retold);
        m_isRetelling = false;
        // Stops the original, so the control sees one FocusIn, not two.
        return true;
    }
    default:
        return false;
    }
}

void FocusOrigin::setKeyboard(bool keyboard)
{
    if (keyboard != m_isKeyboard) {
        m_isKeyboard = keyboard;
        emit isKeyboardChanged();
    }
}

} // namespace tovrel
