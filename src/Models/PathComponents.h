#pragma once

#include <QString>

namespace tovrel {

// The last component of an absolute path ("/a/b.txt" gives "b.txt"; "/" gives "/"). A trailing
// slash is ignored.
QString lastPathComponent(const QString &path);

// The path without its last component ("/a/b.txt" gives "/a"; "/a" gives "/"). A trailing slash is
// ignored; a path without any slash gives an empty text.
QString deletingLastPathComponent(const QString &path);

} // namespace tovrel
