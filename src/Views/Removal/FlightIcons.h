#pragma once

#include <QImage>
#include <QQuickImageProvider>
#include <QString>
#include <QUrl>

namespace tovrel {

// The icons of flights now shown, kept in memory because the files they show are in the Trash by then:
// image://flight/<key> answers the icon kept under that key until it is released.
namespace FlightIcons {

QString providerName();
// Keeps the icon and answers its image source.
QUrl keep(const QImage &icon);
void release(const QUrl &source);
// The icon kept under the key of an image source, or a null image.
QImage icon(const QString &key);

} // namespace FlightIcons

class FlightIconProvider : public QQuickImageProvider
{
public:
    FlightIconProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

} // namespace tovrel
