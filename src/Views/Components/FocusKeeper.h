#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// Keeps the keyboard's focus in `area` when the control holding it goes from under it (a row that a new
// sample, a quit or a removal took away, a button hidden): the focus moves to the control that came
// after it in the Tab order, the row now in its place, else to the one before it, else to the control
// nearest to where it stood. A focus that went elsewhere on purpose (Tab, a click, an alert) is left
// alone.
class FocusKeeper : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *area READ area WRITE setArea NOTIFY areaChanged)

public:
    using QObject::QObject;

    QQuickItem *area() const { return m_area; }
    void setArea(QQuickItem *area);

    // The control of `area` that the keyboard reaches, shown and enabled, whose centre is nearest to
    // `centre` (in the area's coordinates); null when it has none.
    static QQuickItem *nearestControl(QQuickItem *area, QPointF centre);

signals:
    void areaChanged();

private:
    void watchWindow();
    void focusChanged();
    // Once the change has settled (a control being destroyed is gone by then).
    void keepFocus();
    // The controls of the area that follow (or precede) `control` in the Tab order, the nearest first.
    QList<QPointer<QQuickItem>> neighbourControls(QQuickItem *control, bool forward) const;

    QPointer<QQuickItem> m_area;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_windowFocus;
    // The control of the area that held the focus last, and where it stood.
    QPointer<QQuickItem> m_last;
    bool m_hasLast = false;
    QPointF m_lastCentre;
    // Its neighbours in the Tab order when it took the focus.
    QList<QPointer<QQuickItem>> m_following;
    QList<QPointer<QQuickItem>> m_preceding;
};

} // namespace tovrel
