#pragma once

#include <QByteArray>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <memory>

namespace tovrel::test {

// One item made from QML that imports our module, in its own window of a given size. What went wrong
// while loading is kept in errors(), never thrown.
class QmlWindow
{
public:
    QmlWindow(const QUrl &source, QSize size, const QVariantMap &initialProperties = {});
    // `qml` is a whole document; `baseUrl` is where it pretends to live.
    QmlWindow(const QByteArray &qml, const QUrl &baseUrl, QSize size);
    ~QmlWindow();

    QmlWindow(const QmlWindow &) = delete;
    QmlWindow &operator=(const QmlWindow &) = delete;

    QQuickWindow *window() const { return m_window.get(); }
    QQuickItem *root() const { return m_root; }
    QQmlEngine &engine() { return m_engine; }
    const QString &errors() const { return m_errors; }

    // Waits until every image of the scene has loaded or failed; false when some never did.
    bool waitForImages() const;

    // The window as drawn once its images are in and its layout has settled; null when it could
    // not be drawn.
    QImage picture() const;

private:
    void create(QQmlComponent &component, QSize size, const QVariantMap &initialProperties);

    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QQuickItem *m_root = nullptr;
    QString m_errors;
};

} // namespace tovrel::test
