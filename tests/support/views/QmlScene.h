#pragma once

#include <QByteArray>
#include <QColor>
#include <QPointF>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <memory>

namespace tovrel::test {

// One item made from QML that imports our module, shown in its own window (offscreen in the test
// run), with every warning printed while it exists collected.
class QmlScene
{
public:
    // `qml` is the text of a QML document; `import QtQuick`, `import QtQuick.Layouts` and
    // `import Tovrel` are added before it.
    explicit QmlScene(const QByteArray &qml, QSize size = {800, 600});
    explicit QmlScene(const QUrl &file, QSize size = {800, 600});
    ~QmlScene();

    QmlScene(const QmlScene &) = delete;
    QmlScene &operator=(const QmlScene &) = delete;

    QQuickWindow *window() const { return m_window.get(); }
    QQuickItem *root() const { return m_root; }
    QQmlEngine &engine() { return m_engine; }
    // The warnings printed since the scene was made, QML's and others'.
    QStringList warnings() const;

    // The object named `objectName` below the root (the root itself for an empty name); fails the
    // test when there is none.
    QQuickItem *item(const QString &objectName) const;
    QVariant property(const QString &objectName, const char *name) const;
    // Evaluates a QML expression in the root's context (ids of the document are in scope).
    QVariant evaluate(const QString &expression) const;

    // Where an item's centre lies in the window.
    QPoint centreOf(const QQuickItem *target) const;
    void click(const QQuickItem *target) const;
    void hover(const QQuickItem *target) const;
    // To the window's bottom-right corner, which scenes leave empty.
    void hoverAway() const;

private:
    void create(QQmlComponent &component);

    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QQuickItem *m_root = nullptr;
    qsizetype m_firstWarning = 0;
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

// Compares colours by their channels, as QML colours round-trip through floating point.
bool sameColour(const QColor &left, const QColor &right);

} // namespace tovrel::test
