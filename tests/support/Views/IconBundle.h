#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <optional>

namespace tovrel::test {

// Writes the application bundle `folder`/`fileName` with an Info.plist whose CFBundleIconFile is
// `iconFileEntry` (none: no such key) and, unless `icon` is null, `icon` as .icns at `iconFile`
// below Contents/Resources. Returns the bundle's path.
QString writeIconBundle(const QString &folder, const QString &fileName,
                        const std::optional<QString> &iconFileEntry, const QString &iconFile = {},
                        const QImage &icon = {});

// An application bundle `folder`/`fileName` whose icon is a drawn rounded square shading from `from` to
// `to`. Returns the bundle's path.
QString writeSampleAppBundle(const QString &folder,
                             const QString &fileName = QStringLiteral("Sample Editor.app"),
                             const QColor &from = QColor(0x70, 0xAE, 0xFF),
                             const QColor &to = QColor(0x7B, 0x5C, 0xF5));

// A 512 × 512 icon of one colour.
QImage filledIcon(const QColor &colour);

} // namespace tovrel::test
