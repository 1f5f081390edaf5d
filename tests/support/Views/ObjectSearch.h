#pragma once

#include <QObject>
#include <QString>

namespace tovrel::test {

// The object named `objectName` at or below `root`, or null. Items made by a Repeater or a view hang in
// the item tree, not the object tree: both are searched.
QObject *findObject(QObject *root, const QString &objectName);

} // namespace tovrel::test
