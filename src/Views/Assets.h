#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// Finds the application's image assets by the names the screens use, such as "Glass/icon-home".
class Assets : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The resource address of the named SVG picture; the name carries no extension.
    Q_INVOKABLE QUrl url(const QString &name) const;
};

} // namespace tovrel
