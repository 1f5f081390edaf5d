/*
 * Keeps icons in one process-wide table behind a mutex and answers them to QML's image loading by
 * key. Each keep() needs a release() with the same URL, or the image stays in memory.
 */
#include "Views/Removal/FlightIcons.h"

#include <QHash>
#include <QMutex>
#include <QUuid>

namespace tovrel {

namespace {

// The image reader may ask from its own thread.
struct Kept
{
    QMutex mutex;
    QHash<QString, QImage> icons;
};

Kept &kept()
{
    static Kept instance;
    return instance;
}

} // namespace

namespace FlightIcons {

QString providerName()
{
    return QStringLiteral("flight");
}

QUrl keep(const QImage &icon)
{
    const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QMutexLocker locker(&kept().mutex);
    kept().icons.insert(key, icon);
    return QUrl(QStringLiteral("image://") + providerName() + QLatin1Char('/') + key);
}

void release(const QUrl &source)
{
    const QMutexLocker locker(&kept().mutex);
    kept().icons.remove(source.path().mid(1));
}

QImage icon(const QString &key)
{
    const QMutexLocker locker(&kept().mutex);
    return kept().icons.value(key);
}

} // namespace FlightIcons

QImage FlightIconProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    QImage image = FlightIcons::icon(id);
    if (size) {
        *size = image.size();
    }
    // An unknown key gives a null image, returned unscaled. Otherwise 100 x 50 asked for at 40 x
    // 40 becomes 40 x 20, while `size` still reports 100 x 50.
    if (!image.isNull() && requestedSize.isValid()) {
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

} // namespace tovrel
