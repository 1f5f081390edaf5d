#include "support/Views/QmlTestHarness.h"

#include "Views/ViewEnvironment.h"

#include <QDir>
#include <QQmlComponent>
#include <QQuickItem>
#include <QUrl>

namespace tovrel::test {

QmlTestHarness::QmlTestHarness(const QString &testFile, const QVariantMap &properties)
{
    ViewEnvironment::prepareEngine(m_engine);
    QQmlComponent component(
        &m_engine, QUrl::fromLocalFile(QDir(QStringLiteral(QT_TESTCASE_SOURCEDIR)).filePath(testFile)));
    m_root.reset(component.createWithInitialProperties(properties));
    m_errors = component.errorString();
}

QmlTestHarness::~QmlTestHarness() = default;

namespace {

// Items made by a Repeater or a view hang in the item tree, not the object tree: both are searched.
QObject *findIn(QObject *object, const QString &objectName)
{
    if (object->objectName() == objectName) {
        return object;
    }
    for (QObject *child : object->children()) {
        if (QObject *found = findIn(child, objectName)) {
            return found;
        }
    }
    if (const auto *item = qobject_cast<QQuickItem *>(object)) {
        for (QQuickItem *child : item->childItems()) {
            if (QObject *found = findIn(child, objectName)) {
                return found;
            }
        }
    }
    return nullptr;
}

} // namespace

QObject *QmlTestHarness::find(const QString &objectName) const
{
    return m_root ? findIn(m_root.get(), objectName) : nullptr;
}

} // namespace tovrel::test
