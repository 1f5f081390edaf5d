#pragma once

#include <QImage>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// One icon flying from a shelf tile into the Junk dock button: the moved item's path, its icon drawn
// before the move, and the tile's frame in the workspace then. QML reads the icon through `iconSource`,
// set while the flight is shown (FlightIcons).
struct Flight
{
    Q_GADGET
    QML_VALUE_TYPE(flight)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QRectF from MEMBER from CONSTANT)
    Q_PROPERTY(QUrl iconSource MEMBER iconSource CONSTANT)

public:
    QString id;
    QImage icon;
    QRectF from;
    QUrl iconSource;
};

} // namespace tovrel
