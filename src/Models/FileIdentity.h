#pragma once

#include <QtGlobal>

namespace tovrel {

// Which file a record describes and the state it was seen in: the same device and inode with the same size
// and the same modification and change times (nanoseconds since 1970-01-01 00:00:00 UTC) is the same file,
// unchanged. The change time moves with every write, rename, link count or permission change.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modificationTimeNs = 0;
    qint64 statusChangeTimeNs = 0;

    bool operator==(const FileIdentity &) const = default;
};

} // namespace tovrel
