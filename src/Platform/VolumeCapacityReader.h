#pragma once

#include <QString>

#include <optional>

namespace tovrel {

// Capacity figures of the file system holding a path, in bytes.
struct VolumeCapacity
{
    qint64 totalBytes = 0;
    // What the user may still write: the blocks the file system keeps for the administrator are not
    // counted, and nothing on this platform is purged to make room.
    qint64 availableBytes = 0;

    bool operator==(const VolumeCapacity &) const = default;
};

namespace VolumeCapacityReader {

// None when the file system cannot be asked.
std::optional<VolumeCapacity> read(const QString &path);

} // namespace VolumeCapacityReader

} // namespace tovrel
