/*
 * Takes a path's present identity with one fstatat call and compares it with a recorded one; the
 * QString overloads encode the path first.
 */
#include "Platform/FileIdentityAt.h"

#include "Platform/LongPath.h"

#include <QFile>

#include <sys/stat.h>

namespace tovrel {

namespace {

qint64 nanosecondsOf(const struct timespec &time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + qint64(time.tv_nsec);
}

} // namespace

std::optional<FileIdentity> fileIdentityAt(std::string_view nativePath)
{
    const LongPath place(QByteArray(nativePath.data(), qsizetype(nativePath.size())));
    struct stat status
    {
    };
    if (!place.isReachable() || ::fstatat(place.folder(), place.rest(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    // The status change time moves even when a file is rewritten at the same size and its
    // modification time set back.
    return FileIdentity{quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
                        nanosecondsOf(status.st_mtim), nanosecondsOf(status.st_ctim)};
}

std::optional<FileIdentity> fileIdentityAt(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    return fileIdentityAt(std::string_view(native.constData(), std::size_t(native.size())));
}

bool isStillAt(const FileIdentity &recorded, std::string_view nativePath)
{
    // An empty optional never equals a value, so a path that cannot be described counts as no
    // longer the recorded file.
    return fileIdentityAt(nativePath) == recorded;
}

bool isStillAt(const FileIdentity &recorded, const QString &path)
{
    return fileIdentityAt(path) == recorded;
}

} // namespace tovrel
