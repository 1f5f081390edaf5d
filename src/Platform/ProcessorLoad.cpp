#include "Platform/ProcessorLoad.h"

#include <cstdlib>
#include <unistd.h>

namespace tovrel::ProcessorLoad {

std::array<double, 3> loadAverages()
{
    std::array<double, 3> averages = {0, 0, 0};
    ::getloadavg(averages.data(), static_cast<int>(averages.size()));
    return averages;
}

qint64 activeProcessorCount()
{
    return ::sysconf(_SC_NPROCESSORS_ONLN);
}

} // namespace tovrel::ProcessorLoad
