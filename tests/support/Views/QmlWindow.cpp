#include "support/Views/QmlWindow.h"

#include "Views/Theme/GlassPalette.h"
#include "Views/ViewEnvironment.h"

#include <QQmlComponent>
#include <QtTest/QTest>

namespace tovrel::test {

namespace {

constexpr int loadingStatus = 2; // Image.Loading

bool anyImageLoading(const QQuickItem *item)
{
    if (item->inherits("QQuickImageBase") && item->property("status").toInt() == loadingStatus) {
        return true;
    }
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.begin(), children.end(), anyImageLoading);
}

} // namespace

QmlWindow::QmlWindow(const QUrl &source, QSize size, const QVariantMap &initialProperties)
    : m_window(std::make_unique<QQuickWindow>())
{
    ViewEnvironment::prepareEngine(m_engine);
    QQmlComponent component(&m_engine, source);
    create(component, size, initialProperties);
}

QmlWindow::QmlWindow(const QByteArray &qml, const QUrl &baseUrl, QSize size)
    : m_window(std::make_unique<QQuickWindow>())
{
    ViewEnvironment::prepareEngine(m_engine);
    QQmlComponent component(&m_engine);
    component.setData(qml, baseUrl);
    create(component, size, {});
}

QmlWindow::~QmlWindow()
{
    delete m_root;
}

void QmlWindow::create(QQmlComponent &component, QSize size, const QVariantMap &initialProperties)
{
    m_window->resize(size);
    // As the application's windows are.
    GlassPalette::applyTo(m_window.get());
    // Qt 6.4 crashes creating a component that failed to load.
    if (component.isError()) {
        m_errors = component.errorString();
        return;
    }
    QObject *object = component.createWithInitialProperties(initialProperties);
    if (!object) {
        m_errors = component.errorString();
        return;
    }
    m_root = qobject_cast<QQuickItem *>(object);
    if (!m_root) {
        m_errors = QStringLiteral("the root is no Item");
        delete object;
        return;
    }
    m_root->setParentItem(m_window->contentItem());
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get())) {
        m_errors = QStringLiteral("the window was never shown");
    }
}

bool QmlWindow::waitForImages() const
{
    return m_root && QTest::qWaitFor([this] { return !anyImageLoading(m_root); });
}

QImage QmlWindow::picture() const
{
    if (!m_root || !waitForImages()) {
        return {};
    }
    // A frame can change sizes that the layout around them picks up only in the next one (text that
    // fits itself, for one), so the second frame is the settled one.
    m_window->grabWindow();
    QCoreApplication::processEvents();
    return m_window->grabWindow();
}

} // namespace tovrel::test
