#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace tovrel::test {

// Loads a small QML file for a view test and finds its objects (items made by a Repeater too) by
// objectName. The file lies below the tests folder (for example "Views/qml/ViewModelBindings.qml"); it
// may import the application's module ("import Tovrel", which the views' test main brings in), and its root's
// required properties are set from `properties` (a view model as QVariant::fromValue of its pointer). The
// objects handed in must outlive the harness.
class QmlTestHarness
{
public:
    explicit QmlTestHarness(const QString &testFile, const QVariantMap &properties = {});
    ~QmlTestHarness();

    // None when the file failed to load; errors() tells why.
    QObject *root() const { return m_root.get(); }
    QString errors() const { return m_errors; }

    QObject *find(const QString &objectName) const;

private:
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_root;
    QString m_errors;
};

} // namespace tovrel::test
