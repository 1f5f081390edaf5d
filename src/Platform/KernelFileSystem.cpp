#include "Platform/KernelFileSystem.h"

#include <linux/magic.h>
#include <sys/vfs.h>

namespace tovrel {

bool isOnKernelFileSystem(int folderDescriptor)
{
    struct statfs status;
    if (::fstatfs(folderDescriptor, &status) != 0)
        return false;
    switch (status.f_type) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEVPTS_SUPER_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

} // namespace tovrel
