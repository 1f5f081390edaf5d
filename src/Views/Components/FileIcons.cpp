#include "Views/Components/FileIcons.h"

#include "Models/PathComponents.h"
#include "Platform/PropertyListReader.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPainter>
#include <QStandardPaths>

#include <cstdlib>

namespace tovrel {

namespace {

const QString fallbackThemeName = QStringLiteral("Adwaita");

bool isApplicationBundle(const QString &path)
{
    return lowerCasedExtension(path) == QLatin1String("app") && QFileInfo(path).isDir();
}

QImage squareIcon(const QImage &image)
{
    const QSize square(FileIcons::iconSize, FileIcons::iconSize);
    if (image.size() == square) {
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    QImage fitted(square, QImage::Format_ARGB32_Premultiplied);
    fitted.fill(Qt::transparent);
    const QImage scaled = image.scaled(square, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&fitted);
    painter.drawImage((square.width() - scaled.width()) / 2, (square.height() - scaled.height()) / 2, scaled);
    return fitted;
}

// The entry of an icon file whose size is nearest 256, the larger on a tie.
QImage nearestEntry(const QString &iconFile)
{
    QImageReader reader(iconFile, "icns");
    const int count = std::max(reader.imageCount(), 1);
    QImage best;
    for (int index = 0; index < count; ++index) {
        if (index > 0 && !reader.jumpToImage(index)) {
            break;
        }
        const QImage entry = reader.read();
        if (entry.isNull()) {
            continue;
        }
        const int distance = std::abs(entry.width() - FileIcons::iconSize);
        const int bestDistance = std::abs(best.width() - FileIcons::iconSize);
        if (best.isNull() || distance < bestDistance ||
            (distance == bestDistance && entry.width() > best.width())) {
            best = entry;
        }
    }
    return best;
}

QIcon themeIconNamed(const QStringList &names)
{
    for (const QString &name : names) {
        const QIcon icon = QIcon::fromTheme(name);
        if (!icon.isNull()) {
            return icon;
        }
    }
    return {};
}

// A plain sheet, for a machine whose icon theme has no document icon at all.
QImage drawnGenericIcon()
{
    QImage image(FileIcons::iconSize, FileIcons::iconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x9a, 0xa3, 0xb2), 6));
    painter.setBrush(QColor(0xee, 0xf1, 0xf5));
    painter.drawRoundedRect(QRectF(52, 24, 152, 208), 14, 14);
    return image;
}

} // namespace

QImage FileIcons::icon(const QString &path)
{
    if (const std::optional<QImage> bundle = bundleIcon(path)) {
        return *bundle;
    }
    return themeIcon(path);
}

std::optional<QImage> FileIcons::bundleIcon(const QString &path)
{
    if (!isApplicationBundle(path)) {
        return std::nullopt;
    }
    const QString contents = path + QStringLiteral("/Contents");
    const std::optional<QVariantMap> info =
        PropertyListReader::readDictionary(contents + QStringLiteral("/Info.plist"));
    if (!info) {
        return std::nullopt;
    }
    std::optional<QString> name = PropertyListReader::textValue(*info, QStringLiteral("CFBundleIconFile"));
    // The name must stay inside Resources.
    if (!name || !isSinglePathComponent(*name)) {
        return std::nullopt;
    }
    if (!name->endsWith(QLatin1String(".icns"), Qt::CaseInsensitive)) {
        name->append(QLatin1String(".icns"));
    }
    const QImage entry = nearestEntry(contents + QStringLiteral("/Resources/") + *name);
    if (entry.isNull()) {
        return std::nullopt;
    }
    return squareIcon(entry);
}

QImage FileIcons::themeIcon(const QString &path)
{
    QStringList names;
    if (isApplicationBundle(path)) {
        names << QStringLiteral("application-x-executable");
    }
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    names << type.iconName() << type.genericIconName() << QStringLiteral("text-x-generic");
    const QIcon icon = themeIconNamed(names);
    const QImage image = icon.isNull() ? QImage() : icon.pixmap(QSize(iconSize, iconSize)).toImage();
    return image.isNull() ? drawnGenericIcon() : squareIcon(image);
}

void FileIcons::prepareIconTheme()
{
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString &dataFolder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        paths << QDir(dataFolder).filePath(QStringLiteral("icons"));
    }
    paths << QStringLiteral("/usr/share/icons");
    paths.removeDuplicates();
    QIcon::setThemeSearchPaths(paths);

    const QString desktopTheme = QIcon::themeName();
    if (desktopTheme.isEmpty() || desktopTheme == QLatin1String("hicolor")) {
        QIcon::setThemeName(fallbackThemeName);
    }
    QIcon::setFallbackThemeName(fallbackThemeName);
}

QUrl FileIcons::source(const QString &path)
{
    return QUrl(QStringLiteral("image://") + providerName() + QLatin1Char('/') +
                QString::fromLatin1(QUrl::toPercentEncoding(path)));
}

QString FileIcons::pathFromImageId(const QString &imageId)
{
    return QUrl::fromPercentEncoding(imageId.toUtf8());
}

} // namespace tovrel
