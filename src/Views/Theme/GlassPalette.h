#pragma once

#include <QObject>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// The dark glass colours as the palette of a whole window. Quick Controls' Basic style brings its own
// light palette and ignores the application's, but every control and popup of a window inherits the
// window's.
class GlassPalette : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static void applyTo(QQuickWindow *window);
};

} // namespace tovrel
