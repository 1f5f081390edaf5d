#pragma once

#include <functional>

namespace tovrel {

// Opens as openat(2) does: `path` relative to `directoryFd`, or absolute. Tests pass one that refuses.
using OpenAtFunction = std::function<int(int directoryFd, const char *path, int flags)>;

// Opens `path` with O_NOATIME added, so that reading a file or listing a folder never makes it look
// recently used. The kernel grants that flag only to the owner of the item (or a privileged process);
// on its refusal (EPERM) the item is opened plainly. Any other failure is returned as it is, with errno
// set. `open` empty: openat itself.
int openWithoutAccessTime(int directoryFd, const char *path, int flags, const OpenAtFunction &open = {});

} // namespace tovrel
