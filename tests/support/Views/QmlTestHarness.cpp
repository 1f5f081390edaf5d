/*
 * Builds a QML file's root object on an engine prepared by ViewEnvironment and finds named objects
 * below it, answering null when there is no root.
 */
#include "support/Views/QmlTestHarness.h"

#include "support/Views/ObjectSearch.h"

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
    // Read after the creation attempt, so the text covers errors of creating as well as loading.
    m_errors = component.errorString();
}

QmlTestHarness::~QmlTestHarness() = default;

QObject *QmlTestHarness::find(const QString &objectName) const
{
    return m_root ? findObject(m_root.get(), objectName) : nullptr;
}

} // namespace tovrel::test
