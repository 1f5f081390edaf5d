#pragma once

#include <QImage>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// One icon flying from a shelf tile into the Junk dock button: the moved item's path, the picture its
// tile drew, and the tile's frame in the workspace then. An application flies the icon its tile showed,
// which QML reads through `iconSource`, set while the flight is shown (FlightIcons); a file flies the
// drawn document icon of its name, as its tile did. No file is opened for either.
struct Flight
{
    Q_GADGET
    QML_VALUE_TYPE(flight)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QRectF from MEMBER from CONSTANT)
    Q_PROPERTY(QUrl iconSource MEMBER iconSource CONSTANT)
    Q_PROPERTY(bool isFile MEMBER isFile CONSTANT)

public:
    QString id;
    QImage icon; // none for a file
    QRectF from;
    QUrl iconSource;
    bool isFile = false;
};

} // namespace tovrel
