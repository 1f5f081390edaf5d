#include "Platform/VolumeCapacityReader.h"

#include <QFile>

#include <limits>
#include <sys/statvfs.h>

namespace tovrel::VolumeCapacityReader {

namespace {

qint64 bytesOf(unsigned long long blocks, unsigned long long blockSize)
{
    constexpr auto largest = static_cast<unsigned long long>(std::numeric_limits<qint64>::max());
    if (blockSize != 0 && blocks > largest / blockSize) {
        return std::numeric_limits<qint64>::max();
    }
    return static_cast<qint64>(blocks * blockSize);
}

} // namespace

std::optional<VolumeCapacity> read(const QString &path)
{
    struct statvfs figures = {};
    if (::statvfs(QFile::encodeName(path).constData(), &figures) != 0) {
        return std::nullopt;
    }
    return VolumeCapacity{.totalBytes = bytesOf(figures.f_blocks, figures.f_frsize),
                          .availableBytes = bytesOf(figures.f_bavail, figures.f_frsize)};
}

} // namespace tovrel::VolumeCapacityReader
