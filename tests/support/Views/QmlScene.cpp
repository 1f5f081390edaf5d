/*
 * Loads QML into a window, finds its objects by name, and sends them mouse input, reporting
 * problems as test failures. A message handler shared by the process gathers warnings in one list,
 * and each scene remembers how long that list was when it began, so it reports only what came
 * later.
 */
#include "support/Views/QmlScene.h"

#include "support/Views/ObjectSearch.h"

#include <QMutex>
#include <QQmlContext>
#include <QQmlExpression>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace tovrel::test {

namespace {

// Qt may report messages from several threads, so the list is touched only under this lock.
QMutex warningsMutex;
QStringList printedWarnings;
QtMessageHandler previousHandler = nullptr;

void collectWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        const QMutexLocker locker(&warningsMutex);
        printedWarnings << message;
    }
    // Called after the lock is released, so the earlier handler still prints everything and may
    // itself log.
    if (previousHandler) {
        previousHandler(type, context, message);
    }
}

qsizetype startCollectingWarnings()
{
    const QMutexLocker locker(&warningsMutex);
    // Installed once; a second installation would make the handler its own predecessor and call
    // itself without end.
    if (!previousHandler) {
        previousHandler = qInstallMessageHandler(collectWarning);
    }
    return printedWarnings.size();
}

} // namespace

// Counting must start before the window loads so that loading warnings are included; this relies
// on m_firstWarning being declared ahead of m_window. With 3 warnings already printed, warnings()
// starts at index 3.
QmlScene::QmlScene(const QByteArray &qml, QSize size)
    : m_firstWarning(startCollectingWarnings()),
      m_window("import QtQuick\nimport QtQuick.Layouts\nimport Tovrel\n" + qml,
               QUrl(QStringLiteral("qrc:/TestScene.qml")), size)
{
    checkLoaded();
}

QmlScene::QmlScene(const QUrl &file, QSize size, const QVariantMap &initialProperties)
    : m_firstWarning(startCollectingWarnings()), m_window(file, size, initialProperties)
{
    checkLoaded();
}

void QmlScene::checkLoaded()
{
    // A constructor cannot return a failure, so it is recorded here and the pointer is left alone.
    if (!m_window.errors().isEmpty()) {
        ADD_FAILURE() << m_window.errors().toStdString();
        return;
    }
    // The pointer starts in the empty corner, wherever an earlier scene left it.
    hoverAway();
}

QStringList QmlScene::warnings() const
{
    const QMutexLocker locker(&warningsMutex);
    return printedWarnings.mid(m_firstWarning);
}

// An empty name means the root. Without a root the answer is null and no further failure is added,
// as loading has already reported one.
QQuickItem *QmlScene::item(const QString &objectName) const
{
    QQuickItem *top = root();
    if (!top) {
        return nullptr;
    }
    if (objectName.isEmpty() || top->objectName() == objectName) {
        return top;
    }
    // A match that is not an item, such as a timer, also ends as null here; object() returns
    // those.
    auto *found = qobject_cast<QQuickItem *>(findObject(top, objectName));
    if (!found) {
        ADD_FAILURE() << "no item named " << objectName.toStdString();
    }
    return found;
}

QObject *QmlScene::object(const QString &objectName) const
{
    QObject *found = root() ? findObject(root(), objectName) : nullptr;
    if (!found) {
        ADD_FAILURE() << "no object named " << objectName.toStdString();
    }
    return found;
}

QVariant QmlScene::property(const QString &objectName, const char *name) const
{
    const QQuickItem *target = item(objectName);
    return target ? target->property(name) : QVariant();
}

QVariant QmlScene::evaluate(const QString &expression) const
{
    // The root serves as both context and scope, so the expression can use its ids and properties
    // directly.
    QQmlExpression evaluation(qmlContext(root()), root(), expression);
    const QVariant value = evaluation.evaluate();
    if (evaluation.hasError()) {
        ADD_FAILURE() << evaluation.error().toString().toStdString();
    }
    return value;
}

void QmlScene::settle() const
{
    // Grabbing renders a frame at once, which carries out pending layout; the image itself is
    // dropped.
    window()->grabWindow();
}

QPoint QmlScene::centreOf(const QQuickItem *target) const
{
    return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
}

void QmlScene::click(const QQuickItem *target) const
{
    // The click goes to a position, so an item lying over the target's centre receives it instead.
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centreOf(target));
}

void QmlScene::hover(const QQuickItem *target) const
{
    QTest::mouseMove(window(), centreOf(target));
}

void QmlScene::hoverAway() const
{
    // Two moves: a move to where the pointer already is delivers nothing.
    QTest::mouseMove(window(), QPoint(window()->width() - 2, window()->height() - 2));
    QTest::mouseMove(window(), QPoint(window()->width() - 1, window()->height() - 1));
}

bool sameColour(const QColor &left, const QColor &right)
{
    // One step of an 8-bit channel, to absorb rounding: 128 against 130 differs by 2/255 and
    // fails. Alpha counts as well.
    constexpr float tolerance = 1.0F / 255;
    return std::abs(left.redF() - right.redF()) <= tolerance &&
           std::abs(left.greenF() - right.greenF()) <= tolerance &&
           std::abs(left.blueF() - right.blueF()) <= tolerance &&
           std::abs(left.alphaF() - right.alphaF()) <= tolerance;
}

} // namespace tovrel::test
