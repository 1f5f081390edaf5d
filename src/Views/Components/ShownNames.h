#pragma once

#include "Models/ShownName.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// The names and paths rule for the views' own bindings of a raw path, such as a tooltip:
//     text: ShownNames.path(tile.path)
class ShownNames : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString name(const QString &name) { return ShownName::name(name); }
    Q_INVOKABLE static QString path(const QString &path) { return ShownName::path(path); }
};

} // namespace tovrel
