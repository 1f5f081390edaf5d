#pragma once

#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QStringList>

namespace tovrel::test {

// The object named `objectName` at or below `root`, or null. Items made by a Repeater or a view hang in
// the item tree, not the object tree: both are searched.
QObject *findObject(QObject *root, const QString &objectName);

// The texts a control draws: those of the text items below it, symbols included.
QStringList drawnTexts(const QQuickItem *control);

} // namespace tovrel::test
