/*
 * Finds a 256 × 256 picture for a path from two sources: an application bundle's own icon file, or
 * the icon theme. bundleIcon() reads the property list, decodes the icon and leaves the result in
 * a small list behind a mutex; icon() takes it from there on a later call, else goes on to
 * themeIcon(). Pictures from both sources pass through squareIcon(), so they share one size and
 * pixel format. A theme lookup made before prepareIconTheme() has run misses the search paths it
 * adds. source() and pathFromImageId() turn a path into an image address and back.
 */
#include "Views/Components/FileIcons.h"

#include "Models/PathComponents.h"
#include "Platform/PropertyListReader.h"
#include "Platform/RegularFileOpen.h"
#include "Views/Components/ThemeIconCache.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QMimeDatabase>
#include <QMutex>
#include <QPainter>
#include <QStandardPaths>

#include <cstdlib>
#include <fcntl.h>
#include <utility>

namespace tovrel {

namespace {

const QString fallbackThemeName = QStringLiteral("Adwaita");

// The bundle icons decoded lately, newest last: enough for the tiles of one screen, so that a removal
// flies the icon its tile shows without opening the bundle again. The image reader decodes on its
// own threads.
class DecodedIcons
{
public:
    void keep(const QString &path, const QImage &icon)
    {
        const QMutexLocker locker(&m_mutex);
        // An older icon of the same path goes first, so that keeping a path again neither doubles
        // it nor pushes another path out of a full list.
        m_icons.removeIf([&path](const auto &entry) { return entry.first == path; });
        if (m_icons.size() == capacity) {
            m_icons.removeFirst();
        }
        m_icons.append({path, icon});
    }

    // The path must be spelled exactly as it was when kept. A hit does not move the entry, so
    // icons leave in the order they were decoded, not by last use.
    std::optional<QImage> find(const QString &path) const
    {
        const QMutexLocker locker(&m_mutex);
        for (const auto &[kept, icon] : m_icons) {
            if (kept == path) {
                return icon;
            }
        }
        return std::nullopt;
    }

private:
    static constexpr qsizetype capacity = 32;
    mutable QMutex m_mutex;
    QList<std::pair<QString, QImage>> m_icons;
};

// Built on the first call, which C++ makes safe even when two threads arrive at once.
DecodedIcons &decodedIcons()
{
    static DecodedIcons icons;
    return icons;
}

// The name is tested first, so a path without the extension costs no look at the disk. A plain
// file named like a bundle is none.
bool isApplicationBundle(const QString &path)
{
    return lowerCasedExtension(path) == QLatin1String("app") && QFileInfo(path).isDir();
}

// Fits the picture into the square, enlarging a small one too, and centres it on a transparent
// ground: 512 × 256 becomes 256 × 128, drawn at (0, 64).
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

// The entry of an icon file whose size is nearest 256, the larger on a tie. Read without moving the
// file's access date, which would make the application look used today.
QImage nearestEntry(const QString &iconFile)
{
    const FileDescriptor descriptor =
        openRegularFile(AT_FDCWD, QFile::encodeName(iconFile).constData(), true);
    // Declared after the descriptor and opened with DontCloseHandle: the file borrows the handle
    // and is gone before its owner closes it.
    QFile file;
    if (!descriptor.isValid() ||
        !file.open(descriptor.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        return {};
    }
    QImageReader reader(&file, "icns");
    // A reader that reports no count still gets one try at reading an image.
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
        // Entries of 128 and 512 lie 128 and 256 away, so 128 wins; 128 and 384 tie at 128, so 384
        // wins. An entry that cannot be decoded is passed over, and the others still count.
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
    // Centred: 52 + 152 leaves 52 on the right, 24 + 208 leaves 24 below.
    painter.drawRoundedRect(QRectF(52, 24, 152, 208), 14, 14);
    return image;
}

} // namespace

QImage FileIcons::icon(const QString &path)
{
    if (const std::optional<QImage> decoded = decodedIcons().find(path)) {
        return *decoded;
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
    // The property list may leave the extension out: "AppIcon" becomes "AppIcon.icns", while
    // "AppIcon.ICNS" stays as it is.
    if (!name->endsWith(QLatin1String(".icns"), Qt::CaseInsensitive)) {
        name->append(QLatin1String(".icns"));
    }
    const QImage entry = nearestEntry(contents + QStringLiteral("/Resources/") + *name);
    if (entry.isNull()) {
        return std::nullopt;
    }
    QImage icon = squareIcon(entry);
    // Kept only after everything succeeded; a path without a readable icon leaves no entry, and
    // icon() falls to the theme for it.
    decodedIcons().keep(path, icon);
    return icon;
}

QImage FileIcons::themeIcon(const QString &path)
{
    static ThemeIconCache cache([](const QStringList &names) {
        const QIcon icon = themeIconNamed(names);
        // A theme may hand back a smaller pixmap than the size asked for, so the result is fitted
        // again below. A null icon or an empty pixmap ends in the drawn sheet, which keeps the
        // result from being null.
        const QImage image = icon.isNull() ? QImage() : icon.pixmap(QSize(iconSize, iconSize)).toImage();
        return image.isNull() ? drawnGenericIcon() : squareIcon(image);
    });
    return cache.image(QIcon::themeName(), themeIconNames(path));
}

QStringList FileIcons::themeIconNames(const QString &path)
{
    QStringList names;
    // A bundle is a folder as well, so the folder's names follow this one and serve a theme that
    // lacks it.
    if (isApplicationBundle(path)) {
        names << QStringLiteral("application-x-executable");
    }
    // By name only: guessing from the content would open the file and mark it as used today.
    const QMimeDatabase types;
    const QMimeType type = QFileInfo(path).isDir()
                               ? types.mimeTypeForName(QStringLiteral("inode/directory"))
                               : types.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    names << type.iconName() << type.genericIconName() << QStringLiteral("text-x-generic");
    return names;
}

void FileIcons::prepareIconTheme()
{
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString &dataFolder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        paths << QDir(dataFolder).filePath(QStringLiteral("icons"));
    }
    paths << QStringLiteral("/usr/share/icons");
    // Keeps the first of each duplicate, so the paths Qt already had stay ahead of the added ones.
    paths.removeDuplicates();
    QIcon::setThemeSearchPaths(paths);

    const QString desktopTheme = QIcon::themeName();
    if (desktopTheme.isEmpty() || desktopTheme == QLatin1String("hicolor")) {
        QIcon::setThemeName(fallbackThemeName);
    }
    // Set even when the desktop's theme is kept, so that an icon missing there can still come from
    // the fallback.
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
