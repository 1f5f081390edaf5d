#pragma once

#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// Where a sheet stands over the window's content area: at its own size where that fits, never larger
// than the area, centred on it on whole points. Under a menu bar the area starts below the bar; in a
// plain window it is the whole window.
class SheetPlacement : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QRectF frame(const QRectF &area, const QSizeF &size);
};

} // namespace tovrel
