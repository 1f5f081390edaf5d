#include "Platform/NoAccessTimeOpen.h"

#include <cerrno>
#include <fcntl.h>

namespace tovrel {

int openWithoutAccessTime(int directoryFd, const char *path, int flags, const OpenAtFunction &open)
{
    const auto attempt = [&](int chosenFlags) {
        return open ? open(directoryFd, path, chosenFlags) : ::openat(directoryFd, path, chosenFlags);
    };
    const int fd = attempt(flags | O_NOATIME);
    if (fd >= 0 || errno != EPERM) {
        return fd;
    }
    return attempt(flags & ~O_NOATIME);
}

} // namespace tovrel
