#pragma once

#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QStringList>

#include <functional>

namespace tovrel::test {

// Calls `visit` for `root` and each object below it, each once, until it answers true. Items made by a
// Repeater or a view hang in the item tree, not the object tree: both are searched.
QObject *searchObjects(QObject *root, const std::function<bool(QObject *)> &visit);

// The object named `objectName` at or below `root`, or null.
QObject *findObject(QObject *root, const QString &objectName);

// What runs at or below `root` (a timer, an animation, an indicator: anything whose `running` is
// true), each as its class name and object name.
QStringList runningIn(QObject *root);

// The texts a control draws: those of the text items below it, symbols included.
QStringList drawnTexts(const QQuickItem *control);

} // namespace tovrel::test
