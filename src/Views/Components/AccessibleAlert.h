#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// Tells assistive technologies that an item (a message with role AlertMessage and its text as name)
// has just appeared, so they read it out: Qt Quick has no announcement of its own here.
class AccessibleAlert : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static void send(QQuickItem *item);
};

} // namespace tovrel
