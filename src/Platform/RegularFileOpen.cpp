#include "Platform/RegularFileOpen.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace tovrel {

FileDescriptor openRegularFile(int folder, const char *path, bool followLinks, const OpenAtFunction &open)
{
    struct stat before;
    if (::fstatat(folder, path, &before, followLinks ? 0 : AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(before.st_mode))
        return {};
    FileDescriptor file(openWithoutAccessTime(
        folder, path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLinks ? 0 : O_NOFOLLOW), open));
    struct stat after;
    if (!file.isValid() || ::fstat(file.get(), &after) != 0 || !S_ISREG(after.st_mode) ||
        after.st_dev != before.st_dev || after.st_ino != before.st_ino)
        return {};
    return file;
}

} // namespace tovrel
