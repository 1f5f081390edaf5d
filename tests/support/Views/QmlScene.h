#pragma once

#include "support/Views/QmlWindow.h"

#include <QByteArray>
#include <QColor>
#include <QPointF>
#include <QSize>
#include <QStringList>
#include <QVariant>

namespace tovrel::test {

// A QmlWindow for a test (offscreen in the test run): loading errors fail the test, and every warning
// printed while it exists is collected.
class QmlScene
{
public:
    // `qml` is the text of a QML document; `import QtQuick`, `import QtQuick.Layouts` and
    // `import Tovrel` are added before it.
    explicit QmlScene(const QByteArray &qml, QSize size = {800, 600});
    QmlScene(const QUrl &file, QSize size, const QVariantMap &initialProperties = {});

    QQuickWindow *window() const { return m_window.window(); }
    QQuickItem *root() const { return m_window.root(); }
    const QmlWindow &qmlWindow() const { return m_window; }
    // The warnings printed since the scene was made, QML's and others'.
    QStringList warnings() const;

    // The object named `objectName` below the root (the root itself for an empty name); fails the
    // test when there is none.
    QQuickItem *item(const QString &objectName) const;
    // The same for objects that are no items (animations, transforms, models); fails when none.
    QObject *object(const QString &objectName) const;
    QVariant property(const QString &objectName, const char *name) const;
    // Evaluates a QML expression in the root's context (ids of the document are in scope).
    QVariant evaluate(const QString &expression) const;

    // Lays the scene out and draws it once, as a shown window would before the user acts: layouts and
    // views settle changes made since the last frame.
    void settle() const;

    // Where an item's centre lies in the window.
    QPoint centreOf(const QQuickItem *target) const;
    void click(const QQuickItem *target) const;
    void hover(const QQuickItem *target) const;
    // To the window's bottom-right corner, which scenes leave empty.
    void hoverAway() const;

private:
    void checkLoaded();

    qsizetype m_firstWarning = 0;
    QmlWindow m_window;
};

// Scenes made while this exists see reduce motion on.
class ReducedMotion
{
public:
    ReducedMotion() { qputenv("TOVREL_REDUCE_MOTION", "1"); }
    ~ReducedMotion() { qputenv("TOVREL_REDUCE_MOTION", "0"); }

    ReducedMotion(const ReducedMotion &) = delete;
    ReducedMotion &operator=(const ReducedMotion &) = delete;
};

// The colour a QML property holds.
inline QColor colour(const QVariant &value)
{
    return value.value<QColor>();
}

// Compares colours by their channels, as QML colours round-trip through floating point.
bool sameColour(const QColor &left, const QColor &right);

} // namespace tovrel::test
