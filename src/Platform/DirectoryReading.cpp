#include "Platform/DirectoryReading.h"

#include "Platform/BundlePackages.h"
#include "Platform/KernelFileSystem.h"

#include <QByteArrayView>
#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace tovrel::DirectoryReading {

namespace {

constexpr unsigned int statxMask = STATX_BASIC_STATS | STATX_BTIME;

qint64 nanoseconds(const struct statx_timestamp &timestamp)
{
    return qint64(timestamp.tv_sec) * 1000000000 + timestamp.tv_nsec;
}

FileKind kindOf(unsigned int mode)
{
    switch (mode & S_IFMT) {
    case S_IFREG:
        return FileKind::file;
    case S_IFDIR:
        return FileKind::directory;
    case S_IFLNK:
        return FileKind::symlink;
    default:
        return FileKind::other;
    }
}

} // namespace

std::string nativePath(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    std::string native(encoded.constData(), std::size_t(encoded.size()));
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    return native;
}

std::size_t nameOffsetOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return 0;
    return slash + 1 == path.size() ? 0 : slash + 1;
}

bool isDecodable(std::string_view name)
{
    return QByteArrayView(name.data(), qsizetype(name.size())).isValidUtf8();
}

int describe(int folder, const char *name, int flags, FileEntry &entry)
{
    struct statx status;
    if (::statx(folder, name, flags, statxMask, &status) != 0)
        return errno;
    entry.kind = kindOf(status.stx_mode);
    const std::string_view ownName = entry.nativeName();
    entry.isHidden = !ownName.empty() && ownName.front() == '.';
    entry.isPackage = entry.kind == FileKind::directory && BundlePackages::isPackageName(ownName);
    entry.logicalSize = qint64(status.stx_size);
    entry.allocatedSize = (status.stx_mask & STATX_BLOCKS)
                              ? std::optional<qint64>(qint64(status.stx_blocks) * 512)
                              : std::nullopt;
    entry.device = makedev(status.stx_dev_major, status.stx_dev_minor);
    entry.inode = status.stx_ino;
    entry.linkCount = status.stx_nlink;
    entry.accessTimeNs = nanoseconds(status.stx_atime);
    entry.modificationTimeNs = nanoseconds(status.stx_mtime);
    entry.statusChangeTimeNs = nanoseconds(status.stx_ctime);
    entry.birthTimeNs =
        (status.stx_mask & STATX_BTIME) ? std::optional<qint64>(nanoseconds(status.stx_btime)) : std::nullopt;
    return 0;
}

int list(int folder, bool includeHidden, std::vector<char> &buffer, Listing &listing)
{
    listing.names.clear();
    listing.offsets.clear();
    buffer.resize(64 * 1024);
    for (;;) {
        const ssize_t count = ::getdents64(folder, buffer.data(), buffer.size());
        if (count == 0)
            return 0;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        for (ssize_t position = 0; position < count;) {
            const auto *record = reinterpret_cast<const struct dirent64 *>(buffer.data() + position);
            position += record->d_reclen;
            const std::string_view name(record->d_name);
            if (name == "." || name == ".." || (!includeHidden && name.front() == '.'))
                continue;
            listing.offsets.push_back(listing.names.size());
            listing.names.append(name);
            listing.names.push_back('\0');
        }
    }
}

bool isKernelFolder(int folder, quint64 device, std::optional<quint64> parentDevice)
{
    return (!parentDevice || *parentDevice != device) && isOnKernelFileSystem(folder);
}

int openDirectory(const OpenAtFunction &opener, int folder, const char *name, int extraFlags)
{
    return openWithoutAccessTime(folder, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | extraFlags, opener);
}

} // namespace tovrel::DirectoryReading
