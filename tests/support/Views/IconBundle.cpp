/*
 * Writes minimal macOS application bundles to disk, with an icon painted here or given by the
 * caller. writeSampleAppBundle() draws the icon and leaves the files to writeIconBundle().
 */
#include "support/Views/IconBundle.h"

#include "support/SampleHomeBuilder.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>

namespace tovrel::test {

QString writeIconBundle(const QString &folder, const QString &fileName,
                        const std::optional<QString> &iconFileEntry, const QString &iconFile,
                        const QImage &icon)
{
    const QString bundle = folder + QLatin1Char('/') + fileName;
    const QString resources = bundle + QStringLiteral("/Contents/Resources");
    QDir().mkpath(resources);
    // The identifier is derived from the file name alone, so equal names in different folders
    // share one.
    QVariantMap info =
        SampleHomeBuilder::info(QStringLiteral("org.example.") + QString::number(qHash(fileName)));
    // The entry and the icon file are independent, so a bundle can name an icon that does not
    // exist or hold one it does not name.
    if (iconFileEntry) {
        info.insert(QStringLiteral("CFBundleIconFile"), *iconFileEntry);
    }
    QFile plist(bundle + QStringLiteral("/Contents/Info.plist"));
    if (plist.open(QIODevice::WriteOnly)) {
        plist.write(SampleHomeBuilder::propertyList(info, PlistFormat::xml));
    }
    if (!icon.isNull()) {
        QImageWriter(resources + QLatin1Char('/') + iconFile, "icns").write(icon);
    }
    return bundle;
}

QString writeSampleAppBundle(const QString &folder, const QString &fileName, const QColor &from,
                             const QColor &to)
{
    QImage icon(512, 512, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the area outside the rounded square must be cleared
    // first.
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 512, 512);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.setBrush(gradient);
    painter.setPen(Qt::NoPen);
    // A margin of 48 on each side: 48 + 416 + 48 = 512.
    painter.drawRoundedRect(QRectF(48, 48, 416, 416), 96, 96);
    painter.end();
    return writeIconBundle(folder, fileName, QStringLiteral("AppIcon"), QStringLiteral("AppIcon.icns"), icon);
}

QImage filledIcon(const QColor &colour)
{
    QImage icon(512, 512, QImage::Format_ARGB32);
    icon.fill(colour);
    return icon;
}

} // namespace tovrel::test
