#pragma once

#include "Platform/FileDescriptor.h"
#include "Platform/NoAccessTimeOpen.h"

namespace tovrel {

// Opens `path` (relative to `folder`, or absolute) for reading, but only a regular file. Its type is looked
// up before the open, so a device is never opened (opening one can have effects of its own), and checked
// again on the open file, which must be the one looked at. O_NONBLOCK keeps a FIFO swapped in meanwhile from
// stalling the open; no access date changes. Without `followLinks` a link counts as missing. Invalid when it
// is not a regular file or cannot be opened. `open` lets tests stand in for openat(2).
FileDescriptor openRegularFile(int folder, const char *path, bool followLinks,
                               const OpenAtFunction &open = {});

} // namespace tovrel
