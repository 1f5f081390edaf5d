#include "Models/DiskSpaceInfo.h"

namespace tovrel {

bool DiskSpaceInfo::isLowForSwap() const
{
    return totalBytes > 0 && (strictlyFreeBytes < 20'000'000'000 || availableImportantBytes < 25'000'000'000);
}

} // namespace tovrel
