#include "ViewModels/SystemMetricsSeams.h"

#include "Services/System/SystemMetricsService.h"

#include <memory>

namespace tovrel {

SystemMetricsSeams SystemMetricsSeams::live()
{
    // A serialised object shared by the readings, which the service's own lock keeps apart.
    const auto service = std::make_shared<SystemMetricsService>();
    return {
        .captureDiskSpace = onThreadPool([service] { return service->captureDiskSpace(); }),
        .captureCPUMetrics = onThreadPool([service] { return service->captureCPUMetrics(); }),
        .captureMemoryMetrics = onThreadPool([service] { return service->captureMemoryMetrics(); }),
        .captureThermalLevel = onThreadPool([service] { return service->captureThermalLevel(); }),
    };
}

} // namespace tovrel
