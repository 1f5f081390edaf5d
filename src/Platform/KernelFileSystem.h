#pragma once

namespace tovrel {

// Whether an open folder lies on a file system the kernel makes up as it is read (proc, sysfs, devpts,
// debugfs, tracefs, securityfs, cgroup): its entries are live kernel state, never the user's files, and
// reading some of them has effects of its own.
bool isOnKernelFileSystem(int folderDescriptor);

} // namespace tovrel
