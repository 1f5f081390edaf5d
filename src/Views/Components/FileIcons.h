#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tovrel {

// The picture the desktop shows for a file, folder or application bundle, always 256 × 256.
class FileIcons : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr int iconSize = 256;
    static QString providerName() { return QStringLiteral("fileicon"); }

    using QObject::QObject;

    // The icon of any path, also one that does not exist, without opening it: the bundle icon decoded
    // for it lately (the one its tile shows), else the theme's icon. Never null. Main thread only (the
    // icon theme is not thread-safe).
    static QImage icon(const QString &path);

    // An application bundle's own icon: the Info.plist's CFBundleIconFile in Contents/Resources,
    // decoded from its .icns, the entry nearest 256. None when the path is no bundle or has no
    // readable icon. The last few decoded are kept for icon(). Safe on any thread.
    static std::optional<QImage> bundleIcon(const QString &path);

    // The icon theme's picture of the path's type: a folder, the type its name says, a generic
    // document; drawn when the theme has none. Never opens the file. Never null. The theme is asked once
    // for each kind of path (ThemeIconCache). Main thread only.
    static QImage themeIcon(const QString &path);
    // The theme's names for the path's type, the most fitting first.
    static QStringList themeIconNames(const QString &path);

    // Makes the system's icon themes findable (Qt searches no system folder offscreen and picks an
    // icon-less theme under a bare X server) and picks the desktop's theme, else Adwaita.
    static void prepareIconTheme();

    // The image source that FileIconProvider answers for a path, and the path back from its id.
    Q_INVOKABLE static QUrl source(const QString &path);
    static QString pathFromImageId(const QString &imageId);
};

} // namespace tovrel
