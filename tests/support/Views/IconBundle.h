#pragma once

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

// A 512 × 512 icon of one colour.
QImage filledIcon(const QColor &colour);

} // namespace tovrel::test
