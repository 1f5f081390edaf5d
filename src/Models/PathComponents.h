#pragma once

#include <QString>
#include <QStringView>

namespace tovrel {

// The last component of an absolute path ("/a/b.txt" gives "b.txt"; "/" gives "/"). A trailing
// slash is ignored.
QString lastPathComponent(const QString &path);

// The path without its last component ("/a/b.txt" gives "/a"; "/a" gives "/"). A trailing slash is
// ignored; a path without any slash gives an empty text.
QString deletingLastPathComponent(const QString &path);

// The same two as views of `path`, for texts that share one path.
QStringView lastPathComponent(QStringView path);
QStringView deletingLastPathComponent(QStringView path);

// The extension of the last component, lower-cased: the text after its last dot; none for a name
// without a dot or one whose only dot begins it (".profile").
QString lowerCasedExtension(const QString &path);

// A file name without its extension ("Editor.app" gives "Editor"); a name whose only dot begins it
// stays whole.
QString deletingPathExtension(const QString &fileName);

// A name taken from outside that stays one path component when appended: not empty, no "/", and not
// "." or "..", which lead elsewhere.
bool isSinglePathComponent(const QString &name);

} // namespace tovrel
