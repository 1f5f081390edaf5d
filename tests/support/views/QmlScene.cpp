/*
 * Shows one QML item in a window of its own and drives it with simulated pointer events. Both
 * constructors note where their warnings begin, prepare the engine and pass a component to create,
 * which reports a failed load as a test failure and leaves the root null. Warnings collect in one
 * list for the whole process, and each scene reads it from its own starting index.
 */
#include "support/views/QmlScene.h"

#include "Views/ViewEnvironment.h"

#include <QMutex>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace tovrel::test {

namespace {

// Qt may call a message handler from any thread, so the list is touched only under this lock.
QMutex warningsMutex;
QStringList printedWarnings;
QtMessageHandler previousHandler = nullptr;

void collectWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        const QMutexLocker locker(&warningsMutex);
        printedWarnings << message;
    }
    // The lock is already released here, so an earlier handler that logs something itself cannot
    // deadlock.
    if (previousHandler) {
        previousHandler(type, context, message);
    }
}

qsizetype startCollectingWarnings()
{
    const QMutexLocker locker(&warningsMutex);
    // Installed once only: a second installation would return collectWarning as the previous
    // handler, and it would then call itself without end.
    if (!previousHandler) {
        previousHandler = qInstallMessageHandler(collectWarning);
    }
    return printedWarnings.size();
}

} // namespace

QmlScene::QmlScene(const QByteArray &qml, QSize size) : m_window(std::make_unique<QQuickWindow>())
{
    // Taken before the engine and component exist, so warnings from loading count too. With three
    // warnings already in the list, this scene's begin at index 3.
    m_firstWarning = startCollectingWarnings();
    m_window->resize(size);
    ViewEnvironment::prepareEngine(m_engine);
    QQmlComponent component(&m_engine);
    component.setData("import QtQuick\nimport QtQuick.Layouts\nimport Tovrel\n" + qml,
                      QUrl(QStringLiteral("qrc:/TestScene.qml")));
    create(component);
}

QmlScene::QmlScene(const QUrl &file, QSize size) : m_window(std::make_unique<QQuickWindow>())
{
    m_firstWarning = startCollectingWarnings();
    m_window->resize(size);
    ViewEnvironment::prepareEngine(m_engine);
    QQmlComponent component(&m_engine, file);
    create(component);
}

QmlScene::~QmlScene()
{
    // The window's content item is only the visual parent and does not own the root. Deleting it
    // here removes it while the window and engine still exist.
    delete m_root;
}

void QmlScene::create(QQmlComponent &component)
{
    QObject *object = component.create();
    if (!object) {
        ADD_FAILURE() << component.errorString().toStdString();
        return;
    }
    m_root = qobject_cast<QQuickItem *>(object);
    if (!m_root) {
        ADD_FAILURE() << "the scene's root is no Item";
        delete object;
        return;
    }
    m_root->setParentItem(m_window->contentItem());
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get())) {
        ADD_FAILURE() << "the scene's window was never shown";
    }
    // The pointer starts in the empty corner, wherever an earlier scene left it.
    hoverAway();
}

QStringList QmlScene::warnings() const
{
    const QMutexLocker locker(&warningsMutex);
    // Runs to the end of the list, so it includes warnings of scenes made later.
    return printedWarnings.mid(m_firstWarning);
}

QQuickItem *QmlScene::item(const QString &objectName) const
{
    if (!m_root) {
        return nullptr;
    }
    // findChild looks only below the root, so the root's own name is checked here.
    if (objectName.isEmpty() || m_root->objectName() == objectName) {
        return m_root;
    }
    auto *found = m_root->findChild<QQuickItem *>(objectName);
    if (!found) {
        ADD_FAILURE() << "no item named " << objectName.toStdString();
    }
    return found;
}

QVariant QmlScene::property(const QString &objectName, const char *name) const
{
    const QQuickItem *target = item(objectName);
    // A missing item gives an invalid QVariant, after item has failed the test.
    return target ? target->property(name) : QVariant();
}

QVariant QmlScene::evaluate(const QString &expression) const
{
    QQmlExpression evaluation(qmlContext(m_root), m_root, expression);
    const QVariant value = evaluation.evaluate();
    if (evaluation.hasError()) {
        ADD_FAILURE() << evaluation.error().toString().toStdString();
    }
    return value;
}

// The target must not be null. An untransformed 100 by 40 item at (10, 20) in the scene gives (60,
// 40).
QPoint QmlScene::centreOf(const QQuickItem *target) const
{
    return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
}

void QmlScene::click(const QQuickItem *target) const
{
    QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centreOf(target));
}

void QmlScene::hover(const QQuickItem *target) const
{
    QTest::mouseMove(m_window.get(), centreOf(target));
}

void QmlScene::hoverAway() const
{
    // Two moves: a move to where the pointer already is delivers nothing.
    QTest::mouseMove(m_window.get(), QPoint(m_window->width() - 2, m_window->height() - 2));
    // In an 800 by 600 window the pointer goes to (798, 598), then to (799, 599), the last pixel
    // inside.
    QTest::mouseMove(m_window.get(), QPoint(m_window->width() - 1, m_window->height() - 1));
}

bool sameColour(const QColor &left, const QColor &right)
{
    // One step of an 8-bit channel: 0.5 and 128/255 differ by about 0.002 and count as the same.
    constexpr float tolerance = 1.0F / 255;
    return std::abs(left.redF() - right.redF()) <= tolerance &&
           std::abs(left.greenF() - right.greenF()) <= tolerance &&
           std::abs(left.blueF() - right.blueF()) <= tolerance &&
           std::abs(left.alphaF() - right.alphaF()) <= tolerance;
}

} // namespace tovrel::test
